/*
 * Serves a form designer to a browser over HTTP on the loopback address, turning JSON requests
 * into reads and edits of one DesignSession. A request first passes Admit, then goes to the
 * handlers that Route registers; the API handlers run inside Guarded, which turns exceptions into
 * JSON errors. Handlers that use the session hold mutex_, since connections run on threads of
 * their own and a further thread writes recovery data. stopMutex_ guards the start and stop flags
 * separately. Bind must come before Address and Serve, because the port is part of the address,
 * the cookie's name and the Host check; Serve then blocks until Stop.
 */
#include "DesignServer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "DesignAssets.h"
#include <corvane/designer/DesignPalette.h>
#include <corvane/platform/Color.h>
#include <corvane/platform/FormError.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

using nlohmann::json;

namespace {

// Cookies are kept per host, not per port: each designer's cookie carries its port in its
// name, so two designers open in one browser do not overwrite each other's.
std::string CookieName(int port) { return "corvane_design_" + std::to_string(port); }
// Applies to the designer's own page. frame-src 'self' lets it embed the preview, while
// frame-ancestors 'none' forbids framing of whatever carries this policy, so the preview routes
// have to replace it with their own.
constexpr char kPolicy[] =
    "default-src 'self'; img-src 'self' data:; frame-src 'self'; object-src 'none'; base-uri 'none'; "
    "frame-ancestors 'none'";
// The preview is a document of an opaque origin: it can reach nothing of the designer's,
// and a browser may lay it out in a process of its own, off the designer's thread.
constexpr char kPreviewPolicy[] = "sandbox; default-src 'none'; img-src 'self'; style-src 'unsafe-inline'";

// A failure answered as {"error": CODE, "message": TEXT}.
struct HttpError {
  int status;
  std::string code;
  std::string message; // UTF-8
  // Further top-level members of the answer, such as the current "revision" in a "stale" refusal.
  json extra = json::object();
};

HttpError BadRequest(std::string message) { return {400, "bad-request", std::move(message)}; }

// Gives two hex digits for each byte, so RandomHex(32) is 64 characters long. getrandom may
// deliver fewer bytes than asked for, so the loop goes on from where the last call ended.
std::string RandomHex(std::size_t bytes) {
  std::string random(bytes, '\0');
  for (std::size_t got = 0; got < bytes;) {
    const ssize_t n = ::getrandom(random.data() + got, bytes - got, 0);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything: the same remainder is asked for
      // again.
      if (errno == EINTR) continue;
      throw Exception(std::string("no random bytes from the system: ") + std::strerror(errno));
    }
    got += static_cast<std::size_t>(n);
  }
  std::string hex;
  // The unsigned type matters: a negative char would give a negative index into the digits. The
  // byte 0xA7 becomes "a7", high half first.
  for (unsigned char c : random) {
    hex += "0123456789abcdef"[c >> 4];
    hex += "0123456789abcdef"[c & 15];
  }
  return hex;
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool SameSecret(std::string_view a, std::string_view b) {
  // The loop below indexes b by a's length, so the lengths must agree first. This early return
  // gives away no more than the length, which is a fixed 64 for the secrets made here.
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string Utf8(std::string_view cp1252) { return Cp1252ToUtf8(cp1252); }

// Text from the browser, into the code page; a character it cannot hold is refused.
std::string Cp1252(const std::string& utf8) { return Utf8ToCp1252(utf8); }

// dump() throws on a string that is not valid UTF-8, so text in the form's code page has to go
// through Utf8 before it enters a body.
void Answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json; charset=utf-8");
}

void AnswerError(httplib::Response& response, const HttpError& error) {
  // Starting from the extra members lets "error" and "message" overwrite any of the same name.
  json body = error.extra;
  body["error"] = error.code;
  body["message"] = error.message;
  Answer(response, error.status, body);
}

// Runs a handler and turns what it raises into its answer.
template <class F>
void Guarded(httplib::Response& response, F&& handle) {
  // The first matching handler wins, so the special types stand before the general ones:
  // json::exception derives from std::exception and, caught after it, would answer 500 in place of
  // 400. A lock taken inside the handler is already released when an error answer is written,
  // because unwinding destroys it first.
  try {
    handle();
  } catch (const HttpError& e) {
    AnswerError(response, e);
  } catch (const json::exception& e) {
    AnswerError(response, BadRequest(std::string("malformed request: ") + e.what()));
  } catch (const ETextEncodingError& e) {
    AnswerError(response, {422, "refused", Utf8(e.Message())});
  } catch (const EDesignRefused& e) {
    AnswerError(response, {422, "refused", Utf8(e.Message())});
  } catch (const EDesignNotFound& e) {
    AnswerError(response, {404, "not-found", Utf8(e.Message())});
  } catch (const EChangedOnDisk& e) {
    AnswerError(response, {409, "changed-on-disk", Utf8(e.Message())});
  } catch (const EDesignWriteFailed& e) {
    AnswerError(response, {500, "write-failed", Utf8(e.Message())});
  } catch (const Exception& e) {
    AnswerError(response, {500, "internal", Utf8(e.Message())});
  } catch (const std::exception& e) {
    AnswerError(response, {500, "internal", e.what()});
  }
}

json ParseBody(const httplib::Request& request) {
  // An empty body counts as {}, so the caller hears which field is missing rather than of a parse
  // error.
  json body = json::parse(request.body.empty() ? std::string("{}") : request.body);
  if (!body.is_object()) throw BadRequest("the body is no JSON object");
  return body;
}

// The reference points into `body` and lasts only as long as it does.
const json& Field(const json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end()) throw BadRequest(std::string("missing field '") + name + "'");
  return *it;
}

// Takes whole numbers only: 1.0 is stored as floating point and refused. The default limits are
// those of a 32-bit int, which is what makes the cast in Int exact; 2147483648 is refused there.
// Without the unsigned check, 18446744073709551615 would turn into -1 and could pass the limits.
std::int64_t Integer(const json& value, const char* name, std::int64_t min = INT32_MIN, std::int64_t max = INT32_MAX) {
  if (!value.is_number_integer()) throw BadRequest(std::string("'") + name + "' is no whole number");
  // Past the signed range the value would wrap: out of range whatever the limits.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    throw BadRequest(std::string("'") + name + "' is out of range");
  const auto number = value.get<std::int64_t>();
  if (number < min || number > max) throw BadRequest(std::string("'") + name + "' is out of range");
  return number;
}

int Int(const json& body, const char* name) { return static_cast<int>(Integer(Field(body, name), name)); }

// Accepts 0 to 4294967295. Zero passes too, and as a "parent" it has the same effect as leaving
// the field out.
ComponentId Id(const json& value, const char* name) {
  return static_cast<ComponentId>(Integer(value, name, 0, UINT32_MAX));
}

// Keeps the order and any duplicates as sent; an empty list is accepted here and passed on.
std::vector<ComponentId> Ids(const json& body, const char* name = "ids") {
  const json& list = Field(body, name);
  if (!list.is_array()) throw BadRequest(std::string("'") + name + "' is no list of ids");
  std::vector<ComponentId> ids;
  for (const json& id : list) ids.push_back(Id(id, name));
  return ids;
}

std::string Text(const json& body, const char* name) {
  const json& value = Field(body, name);
  if (!value.is_string()) throw BadRequest(std::string("'") + name + "' is no string");
  return Cp1252(value.get<std::string>());
}

// The JSON type alone picks the kind of value; whether it suits the property is not checked here.
// Integers may use the full 64 bits, unlike coordinates read through Int. null, objects and
// fractions such as 1.5 end in the refusal at the bottom, while [] becomes an empty list of lines.
DesignValue ValueOf(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return Integer(value, "value", INT64_MIN, INT64_MAX);
  if (value.is_string()) return Cp1252(value.get<std::string>());
  if (value.is_array()) {
    std::vector<std::string> lines;
    for (const json& line : value) {
      if (!line.is_string()) throw BadRequest("'value' holds a line that is no string");
      lines.push_back(Cp1252(line.get<std::string>()));
    }
    return lines;
  }
  throw BadRequest("'value' is no boolean, whole number, string or list of strings");
}

// The way back from ValueOf: strings and lists of lines are converted from the code page, and the
// other kinds go into JSON unchanged.
json ShowValue(const DesignValue& value) {
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return Utf8(v);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          json lines = json::array();
          for (const std::string& line : v) lines.push_back(Utf8(line));
          return lines;
        } else {
          return v;
        }
      },
      value);
}

// Each three bytes become four digits of six bits: "Man" gives "TWFu". The reserved size rounds up
// to whole groups, so 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
  }
  // One or two bytes are left, padded with zero bits and filled up with '=': "M" gives "TQ==" and
  // "Ma" gives "TWE=".
  if (i < bytes.size()) {
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A path without a slash is returned whole.
std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The result is opened as a directory later, so it is never empty: "a.x" gives ".", "/a.x" gives
// "/", and "/b/a.x" gives "/b".
std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

json NodeJson(const DesignNode& node) {
  return {{"id", node.id},         {"name", Utf8(node.name)}, {"class", node.className}, {"parent", node.parent},
          {"index", node.index},   {"left", node.left},       {"top", node.top},         {"width", node.width},
          {"height", node.height}, {"x", node.x},             {"y", node.y},             {"container", node.container}};
}

// What changed after `since`; `created` lists what the command just run made (none for a
// plain look at the state).
json ChangesJson(DesignSession& session, std::optional<std::uint64_t> since, bool afterCommand, std::size_t maxWarnings) {
  // The caller holds the server's mutex_, so the changes, the path and the created ids all
  // describe the same state of the session.
  DesignChanges changes = session.ChangesSince(since);
  json tiles = json::array();
  for (const DesignTile& tile : changes.tiles)
    tiles.push_back({{"column", tile.column}, {"row", tile.row}, {"png", Base64(*tile.png)}});
  json nodes = json::array();
  for (const DesignNode& node : changes.nodes) nodes.push_back(NodeJson(node));
  // null says that the changes carry no warning list, which differs from [], a list that has
  // become empty. The count is the full number even when the list is cut: 120 warnings with a
  // limit of 100 give 100 entries and a count of 120.
  json warnings = nullptr;
  json warningCount = nullptr;
  if (changes.warnings) {
    warnings = json::array();
    warningCount = changes.warnings->size();
    for (std::size_t i = 0; i < std::min(changes.warnings->size(), maxWarnings); ++i) {
      const DesignWarning& w = (*changes.warnings)[i];
      warnings.push_back({{"id", w.id}, {"code", w.code}, {"message", Utf8(w.message)}});
    }
  }
  json created = json::array();
  if (afterCommand)
    for (ComponentId id : session.Created()) created.push_back(id);
  // canUndo and canRedo are derived from the labels, so an empty label means there is no such
  // step.
  return {
      {"revision", changes.revision},
      {"file", Utf8(FileName(session.Path()))},
      {"modified", changes.modified},
      {"canUndo", !changes.undoLabel.empty()},
      {"canRedo", !changes.redoLabel.empty()},
      {"undo", Utf8(changes.undoLabel)},
      {"redo", Utf8(changes.redoLabel)},
      {"full", changes.full},
      {"surface",
       {{"width", changes.width},
        {"height", changes.height},
        {"tileSize", DesignSurface::kTileSize},
        {"columns", changes.columns},
        {"rows", changes.rows}}},
      {"tiles", tiles},
      {"nodes", nodes},
      {"removed", changes.removed},
      {"order", changes.order},
      {"warnings", warnings},
      {"warningCount", warningCount},
      {"recovery", changes.recovery ? json{{"savedAt", changes.recovery->savedAt}} : json(nullptr)},
      {"created", created},
  };
}

// The colour the surface shows for `color`, as "#RRGGBB"; null for clNone and clDefault,
// which show what lies under them.
json ShownRgb(DesignSession& session, TColor color) {
  if (color == clNone || color == clDefault) return nullptr;
  // The red byte is the lowest and blue the third, the reverse of the written order: 0x00FF8000
  // gives red 00, green 80, blue FF, hence "#0080FF".
  const auto shown = static_cast<std::uint32_t>(session.ShownColor(color));
  // Exactly "#", six digits and the terminating zero; the masks below keep each part to two
  // digits.
  char rgb[8];
  std::snprintf(rgb, sizeof rgb, "#%02X%02X%02X", shown & 0xFF, (shown >> 8) & 0xFF, (shown >> 16) & 0xFF);
  return rgb;
}

// Builds one row of the property list and calls itself for the rows inside a collection's items.
// Object and Collection rows return early, without value, default or the flags. The caller holds
// mutex_, since colours are looked up in the session.
json RowJson(const PropertyRow& row, DesignSession& session) {
  const PropertyInfo& p = *row.property;
  json out = {{"path", Utf8(row.path)}, {"type", std::string(PropertyTypeName(p.type))}};
  if (p.type == PropertyType::Object) return out;
  if (p.type == PropertyType::Collection) {
    json items = json::array();
    for (const auto& item : row.items) {
      json rows = json::array();
      for (const PropertyRow& r : item) rows.push_back(RowJson(r, session));
      items.push_back({{"rows", rows}});
    }
    out["items"] = items;
    return out;
  }
  if (p.type == PropertyType::Integer) {
    out["min"] = p.minValue;
    out["max"] = p.maxValue;
  }
  if (p.type == PropertyType::Enumeration) {
    json identifiers = json::array();
    for (std::string_view identifier : p.identifiers) identifiers.push_back(std::string(identifier));
    out["identifiers"] = identifiers;
  }
  out["value"] = ShowValue(ShowPropertyValue(p, row.value));
  out["default"] = ShowValue(ShowPropertyValue(p, row.defaultValue));
  out["isDefault"] = row.isDefault;
  out["mixed"] = row.mixed;
  if (p.type == PropertyType::Color) {
    // Uses the raw value rather than the text shown under "value". A Color row must hold the
    // integer kind of value; std::get throws on another kind, which Guarded answers with 500.
    out["rgb"] = ShownRgb(session, static_cast<TColor>(std::get<std::int64_t>(row.value)));
  }
  return out;
}

// The cookie's value in a Cookie header, or empty.
std::string CookieValue(const std::string& header, std::string_view name) {
  std::string_view rest = header;
  while (!rest.empty()) {
    const auto end = rest.find(';');
    std::string_view pair = rest.substr(0, end);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The length test guarantees that a character follows the name, and requiring '=' there keeps
    // "corvane_design_80" from matching "corvane_design_8080=...".
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return {};
}

// An open file descriptor, closed with its owner.
class FileHandle {
public:
  // -1 stands for no file, so the result of a failed open can be wrapped directly and tested
  // through Get().
  explicit FileHandle(int fd = -1) noexcept : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Swapping hands the old descriptor to the temporary, which closes it at the end of the
  // statement. OpenFolderFile relies on this: the parent directory stays open until openat has
  // used it.
  FileHandle& operator=(FileHandle&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const noexcept { return fd_; }

private:
  int fd_;
};

// A regular file inside `folder`, reached without links, "..", or hidden names, and open for
// reading; no handle when there is none. Opening does not wait: a named pipe or a device
// would otherwise block until someone else opens its other end.
FileHandle OpenFolderFile(const std::string& folder, std::string_view relative, off_t& size) {
  // The whole path is checked before anything is opened. "img/a.png" splits into "img" and
  // "a.png"; an empty path, "/a.png", "img//a.png" and "img/" are refused for their empty segment.
  std::vector<std::string> segments;
  while (true) {
    const auto slash = relative.find('/');
    std::string_view segment = relative.substr(0, slash);
    // The leading dot covers ".", ".." and hidden names in one test. A zero byte is refused
    // because c_str() would end there, and the name opened would differ from the name checked.
    if (segment.empty() || segment.front() == '.' || segment.find('\\') != std::string_view::npos ||
        segment.find('\0') != std::string_view::npos)
      return FileHandle();
    segments.emplace_back(segment);
    if (slash == std::string_view::npos) break;
    relative.remove_prefix(slash + 1);
  }
  FileHandle file(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Opens one segment at a time, since O_NOFOLLOW looks only at the last part of a path: opening
  // "img/a.png" in one call would follow a link called "img". The folder itself, opened above, may
  // be reached through a link.
  for (std::size_t i = 0; i < segments.size() && file.Get() >= 0; ++i) {
    const bool last = i + 1 == segments.size();
    file = FileHandle(::openat(file.Get(), segments[i].c_str(),
                               O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (last ? 0 : O_DIRECTORY)));
  }
  struct stat st {};
  // Asks the open descriptor rather than the name, so the type and size belong to the very file
  // that will be read. `size` is set only on success.
  if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return FileHandle();
  size = st.st_size;
  return file;
}

// httplib hands every accepted connection to a task queue. Its own pool has a fixed number of
// threads, each held by one connection until it closes or times out, so a few idle keep-alive
// connections (a browser keeps up to six), or slow ones from another local process, would
// make every other request wait. Here each connection gets a thread of its own, up to a
// limit far above what browsers open; past it connections wait their turn.
class ConnectionThreads final : public httplib::TaskQueue {
public:
  // The limit must be at least 1: waiting connections are picked up only by a thread that has
  // finished another, so with 0 none would ever start.
  explicit ConnectionThreads(std::size_t limit) : limit_(limit) {}
  // Destroying a std::thread that was not joined ends the process, so the threads are waited for
  // here too. After an earlier shutdown this finds nothing left to do.
  ~ConnectionThreads() override { shutdown(); }

  // With a limit of 2 and two connections running, a third is queued and taken over by the thread
  // that finishes first.
  void enqueue(std::function<void()> connection) override {
    std::lock_guard lock(mutex_);
    // Threads that have ended are joined on the next connection or at shutdown, so no separate
    // cleaner is needed.
    Reap();
    if (running_ == limit_) {
      waiting_.push_back(std::move(connection));
      return;
    }
    // Counted here under the lock rather than by the new thread, so a burst of connections cannot
    // pass the limit before the threads begin to run.
    ++running_;
    threads_.emplace_back([this, connection = std::move(connection)]() mutable { Work(std::move(connection)); });
  }

  void shutdown() override {
    std::unique_lock lock(mutex_);
    // No thread ends while connections are waiting, so once the count is 0 the queue has been
    // worked off as well.
    done_.wait(lock, [this] { return running_ == 0; });
    Reap();
  }

private:
  void Work(std::function<void()> connection) {
    for (;;) {
      // Runs without the lock, since a connection may last long; the lock below is taken
      // afterwards and released again at the end of each round.
      connection();
      std::lock_guard lock(mutex_);
      if (waiting_.empty()) {
        // A thread cannot join itself, so it leaves its id for Reap. It takes the mutex no more
        // after this, which is why Reap can join it while holding the mutex.
        finished_.push_back(std::this_thread::get_id());
        --running_;
        done_.notify_all();
        return;
      }
      connection = std::move(waiting_.front());
      waiting_.pop_front();
    }
  }

  // Joins the threads that have ended (called with the mutex held).
  void Reap() {
    for (std::thread::id id : finished_) {
      // The id is found in each case: a thread can record it only under the mutex, which enqueue
      // holds until the thread stands in threads_.
      const auto it = std::find_if(threads_.begin(), threads_.end(), [id](const std::thread& t) { return t.get_id() == id; });
      it->join();
      threads_.erase(it);
    }
    finished_.clear();
  }

  const std::size_t limit_;
  // Guards all the members below it.
  std::mutex mutex_;
  std::condition_variable done_;
  // Holds entries only while running_ equals limit_.
  std::deque<std::function<void()>> waiting_;
  // Running threads together with ended ones not yet joined, so its size may exceed running_.
  std::vector<std::thread> threads_;
  std::vector<std::thread::id> finished_;
  std::size_t running_ = 0;
};

} // namespace

// The endings include their dot, so "a.mjs" does not match ".js", and no ending in the table is
// the tail of another, so their order is free. The preview route serves only names whose type here
// starts with "image/"; an unknown ending gets the general binary type.
std::string_view ContentTypeOf(std::string_view path) {
  struct Type {
    std::string_view ending, type;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},  {".htm", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"}, {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},    {".json", "application/json; charset=utf-8"},
      {".svg", "image/svg+xml"},              {".png", "image/png"},
      {".gif", "image/gif"},                  {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},                {".ico", "image/x-icon"},
      {".webp", "image/webp"},                {".bmp", "image/bmp"},
      {".woff2", "font/woff2"},               {".txt", "text/plain; charset=utf-8"},
      {".md", "text/plain; charset=utf-8"},
  };
  for (const Type& t : kTypes)
    if (path.size() >= t.ending.size() && SameText(path.substr(path.size() - t.ending.size()), t.ending)) return t.type;
  return "application/octet-stream";
}

// Makes three separate secrets: the token is for the printed address, the cookie for the
// designer's page, and the preview key for addresses that the preview document itself can see.
// Route comes last because it needs the server and builds the key into its paths.
DesignServer::DesignServer(DesignSession& session, DesignServerOptions options)
    : session_(session), options_(options), server_(std::make_unique<httplib::Server>()),
      token_(RandomHex(32)), cookie_(RandomHex(32)), previewKey_(RandomHex(32)), folder_(Folder(session.Path())) {
  server_->set_tcp_nodelay(true);
  // A larger body gets status 413, which the error handler in Route turns into the JSON form.
  server_->set_payload_max_length(options_.maxBody);
  server_->set_keep_alive_max_count(1000);
  // A stop waits for every open connection to end, and an idle one (a browser keeps several,
  // and opens some it never uses) ends only when its keep-alive wait runs out: a second
  // keeps Ctrl+C prompt, and a browser opens a new connection on the loopback for nothing.
  server_->set_keep_alive_timeout(1);
  server_->set_read_timeout(options_.readTimeout);
  // Called while Bind creates the socket; the descriptor is kept because Bind calls listen on it
  // again. SO_REUSEADDR lets a restarted designer take the same port while old connections are
  // still in TIME_WAIT.
  server_->set_socket_options([this](int socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listener_ = socket;
  });
  // httplib takes ownership of the queue returned here.
  server_->new_task_queue = [limit = options_.maxConnections] { return new ConnectionThreads(limit); };
  Route();
}

DesignServer::~DesignServer() {
  Stop();
  // Serve has normally joined this thread already; one still joinable when destroyed would end the
  // process.
  if (recovery_.joinable()) recovery_.join();
}

// Port 0 in the options lets the system choose a free one. Both ways of binding report failure as
// -1, and the exception names the port only when a fixed one was asked for.
int DesignServer::Bind() {
  if (options_.port != 0)
    port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
  else
    port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0)
    throw Exception("cannot listen on 127.0.0.1" + (options_.port ? ":" + std::to_string(options_.port) : std::string()) +
                    ": " + std::strerror(errno));
  // httplib listens with a backlog of 5; a burst of connections past it (a browser opens six
  // at once) waits a second for each connection attempt the kernel dropped.
  ::listen(listener_, SOMAXCONN);
  return port_;
}

// Meaningful only after Bind. Admit does not use the token up, so the same address can open a
// second browser as well.
std::string DesignServer::Address() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token_;
}

void DesignServer::Serve() {
  // Started before listening, so edits are covered from the first request on.
  recovery_ = std::thread([this] { WriteRecoveryLoop(); });
  {
    // Decided under the lock: a Stop that came earlier keeps the server from listening at all, and
    // one that comes later sees listening_ set and waits for the server to run.
    std::lock_guard lock(stopMutex_);
    listening_ = !stopping_;
  }
  if (listening_) server_->listen_after_bind();
  {
    std::lock_guard lock(stopMutex_);
    listening_ = false;
  }
  // Listening can also end without a Stop. The recovery thread must still be told, or the join
  // below would wait for ever.
  Stop();
  if (recovery_.joinable()) recovery_.join();
  // Covers edits made too recently for the loop to have written them. The loop has ended by now,
  // but the session is still used under its lock.
  std::lock_guard lock(mutex_);
  session_.WriteRecovery();
}

// May be called from another thread and more than once. The flag is set under stopMutex_ before
// the notification, so the recovery loop cannot miss it between its test and its wait. The wait
// for the server to run is limited to 200 rounds of 5 ms, one second in all.
void DesignServer::Stop() {
  bool listening = false;
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
    listening = listening_;
  }
  stopped_.notify_all();
  // A stop that comes just as Serve starts to listen waits until the server runs, since
  // stopping a server that does not run yet does nothing.
  for (int i = 0; listening && !server_->is_running() && i < 200; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  server_->stop();
}

// Looks at the revision every 250 ms and writes only once it has stood still for recoveryDelay, so
// a run of quick edits does not cause a write for each. With a delay of 2 s, a change first seen
// at 0.25 s is written no sooner than 2.25 s, and another change in between starts the delay
// again.
void DesignServer::WriteRecoveryLoop() {
  std::uint64_t seen = 0;
  auto changedAt = std::chrono::steady_clock::now();
  // The wait gives this lock up, but each round runs with it held and then takes mutex_. Code that
  // holds mutex_ must therefore not call Stop or take stopMutex_, or the two could block each
  // other.
  std::unique_lock stop(stopMutex_);
  while (!stopped_.wait_for(stop, std::chrono::milliseconds(250), [this] { return stopping_; })) {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (session_.Revision() != seen) {
      seen = session_.Revision();
      changedAt = now;
      continue;
    }
    if (now - changedAt < options_.recoveryDelay) continue;
    try {
      session_.WriteRecovery();
    } catch (const Exception&) {
      // Tried again after the next change; the final write at the end reports nothing either.
    }
  }
}

// Returns true to let the route run and false when the response is already complete, be it a
// refusal or the redirect. The Host check comes first and applies to every path, the preview
// included.
bool DesignServer::Admit(const httplib::Request& request, httplib::Response& response) {
  const std::string port = std::to_string(port_);
  auto refuse = [&](std::string message) {
    AnswerError(response, {403, "forbidden", std::move(message)});
    return false;
  };
  // A second Host or Origin header would let one be checked and another be believed.
  const std::string host = request.get_header_value("Host");
  if (request.get_header_value_count("Host") != 1 || (host != "127.0.0.1:" + port && host != "localhost:" + port))
    return refuse("this server answers only to 127.0.0.1:" + port);
  response.set_header("Content-Security-Policy", kPolicy);
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_header("Referrer-Policy", "no-referrer");
  response.set_header("Cache-Control", "no-store");
  // Trades the token for the cookie. The redirect takes the token out of the browser's address
  // line, and HttpOnly keeps the cookie from scripts.
  if (request.path == "/" && request.has_param("token")) {
    if (!SameSecret(request.get_param_value("token"), token_)) return refuse("wrong token");
    response.set_header("Set-Cookie", CookieName(port_) + "=" + cookie_ + "; HttpOnly; SameSite=Strict; Path=/");
    response.set_redirect("/", 303);
    return false;
  }
  // The preview's page and images are requested by a document of an opaque origin, which a
  // SameSite cookie never reaches: the key in their address stands in for it.
  constexpr std::string_view kPreview = "/preview/";
  // For "/preview/KEY/img/a.png" the key is what stands before the next slash. This branch skips
  // the cookie and Origin checks below, so a route that changes the session must not be placed
  // under /preview/.
  if (std::string_view(request.path).starts_with(kPreview)) {
    const std::string_view rest = std::string_view(request.path).substr(kPreview.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !SameSecret(rest.substr(0, slash), previewKey_)) return refuse("no such preview");
    return true;
  }
  if (!SameSecret(CookieValue(request.get_header_value("Cookie"), CookieName(port_)), cookie_))
    return refuse("open the address the designer printed, with its token");
  // A page served from another port of this machine counts as the same site, so the browser may
  // send the cookie along with its requests; the Origin names the port and tells them apart. GET
  // and HEAD pass without this test, so their handlers must not change the form.
  if (request.method != "GET" && request.method != "HEAD") {
    const std::string origin = request.get_header_value("Origin");
    if (request.get_header_value_count("Origin") != 1 ||
        (origin != "http://127.0.0.1:" + port && origin != "http://localhost:" + port))
      return refuse("a change must come from the designer's own page");
  }
  return true;
}

// httplib tries the routes of a method in the order they were registered, so the exact preview
// page must precede the image pattern, and the pattern that matches every GET must stay last.
void DesignServer::Route() {
  using httplib::Request;
  using httplib::Response;
  using httplib::Server;

  server_->set_pre_routing_handler([this](const Request& request, Response& response) {
    return Admit(request, response) ? Server::HandlerResponse::Unhandled : Server::HandlerResponse::Handled;
  });
  // Answers that httplib makes itself (413, 404 of an unknown route) get the same JSON form.
  server_->set_error_handler([](const Request&, Response& response) {
    // httplib calls this for the errors of the handlers too; a body means that the answer is
    // already written.
    if (!response.body.empty()) return;
    if (response.status == 413)
      AnswerError(response, {413, "too-large", "the request is larger than the designer takes"});
    else if (response.status == 404)
      AnswerError(response, {404, "not-found", "no such route"});
    else
      AnswerError(response, {response.status, "bad-request", "the request could not be read"});
  });

  server_->Get("/api/state", [this](const Request& request, Response& response) {
    Guarded(response, [&] {
      std::optional<std::uint64_t> since;
      if (request.has_param("since")) {
        const std::string text = request.get_param_value("since");
        std::uint64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be digits: "12x", "-1" and an empty value are refused.
        if (error != std::errc() || end != text.data() + text.size()) throw BadRequest("'since' is no revision");
        since = value;
      }
      std::lock_guard lock(mutex_);
      json record = ChangesJson(session_, since, false, options_.maxWarnings);
      // Only this answer carries the preview's address; the answers to commands leave it out.
      record["preview"] = "/preview/" + previewKey_ + "/";
      Answer(response, 200, record);
    });
  });

  // A command: the body's revision must be the current one; the answer is what changed.
  auto command = [this](const char* route, auto run) {
    // `run` is copied into the handler because `command` itself ends with Route. The runs below
    // check their fields before they call the session, so a malformed request leaves the form as
    // it was.
    server_->Post(route, [this, run](const Request& request, Response& response) {
      Guarded(response, [&] {
        const json body = ParseBody(request);
        const auto revision = static_cast<std::uint64_t>(Integer(Field(body, "revision"), "revision", 0, INT64_MAX));
        // Held from the revision check until the answer is built, so no other edit slips in and
        // the changes reported are this command's. Of two commands sent for revision 7, the second
        // is refused as stale once the first has raised it.
        std::lock_guard lock(mutex_);
        if (revision != session_.Revision())
          throw HttpError{409, "stale", "the form changed since revision " + std::to_string(revision),
                          {{"revision", session_.Revision()}}};
        run(body);
        Answer(response, 200, ChangesJson(session_, revision, true, options_.maxWarnings));
      });
    });
  };

  command("/api/place", [this](const json& body) {
    std::optional<TSize> size;
    // Width and height come together: giving only one is answered as a missing field, giving
    // neither leaves the size to the session.
    if (body.contains("width") || body.contains("height")) size = TSize{Int(body, "width"), Int(body, "height")};
    session_.Place(Text(body, "class"), {Int(body, "x"), Int(body, "y")}, size);
  });
  command("/api/move", [this](const json& body) {
    const json& list = Field(body, "items");
    if (!list.is_array()) throw BadRequest("'items' is no list");
    std::vector<MoveItem> items;
    for (const json& item : list) {
      if (!item.is_object()) throw BadRequest("an item is no object");
      items.push_back({Id(Field(item, "id"), "id"), Int(item, "left"), Int(item, "top"), Int(item, "width"),
                       Int(item, "height")});
    }
    // An absent or null parent becomes 0. The test with contains has to come first, since [] on a
    // constant object requires the key to exist.
    const ComponentId parent = body.contains("parent") && !body["parent"].is_null() ? Id(body["parent"], "parent") : 0;
    std::string gesture;
    if (body.contains("gesture")) {
      if (!body["gesture"].is_string() && !body["gesture"].is_number_integer())
        throw BadRequest("'gesture' is no string or number");
      // A number is turned into its digits, so 12 and "12" name the same gesture; dump() on a
      // string would add quotes.
      gesture = body["gesture"].is_string() ? body["gesture"].get<std::string>() : body["gesture"].dump();
    }
    session_.Move(items, parent, gesture);
  });
  command("/api/delete", [this](const json& body) { session_.Delete(Ids(body)); });
  command("/api/order", [this](const json& body) { session_.Order(Id(Field(body, "id"), "id"), Int(body, "index")); });
  command("/api/rename", [this](const json& body) { session_.Rename(Id(Field(body, "id"), "id"), Text(body, "name")); });
  command("/api/property", [this](const json& body) {
    session_.SetProperty(Ids(body), Text(body, "path"), ValueOf(Field(body, "value")));
  });
  command("/api/reset", [this](const json& body) { session_.ResetProperty(Ids(body), Text(body, "path")); });
  command("/api/collection", [this](const json& body) {
    // An "op" that is no string ends in the same refusal as an unknown word.
    const std::string op = Field(body, "op").is_string() ? body["op"].get<std::string>() : "";
    CollectionEdit edit;
    if (op == "add")
      edit = CollectionEdit::Add;
    else if (op == "delete")
      edit = CollectionEdit::Delete;
    else if (op == "move")
      edit = CollectionEdit::Move;
    else
      throw BadRequest("'op' is add, delete or move");
    // Only delete and move need "index", and only move needs "to"; where they do not apply they
    // are not read and 0 is passed.
    const int index = edit == CollectionEdit::Add ? 0 : Int(body, "index");
    const int to = edit == CollectionEdit::Move ? Int(body, "to") : 0;
    session_.EditCollection(Id(Field(body, "id"), "id"), Text(body, "path"), edit, index, to);
  });
  command("/api/paste", [this](const json& body) {
    const ComponentId parent = body.contains("parent") && !body["parent"].is_null() ? Id(body["parent"], "parent") : 0;
    std::optional<TPoint> at;
    // As with the size in /api/place, one coordinate without the other is refused.
    if (body.contains("x") || body.contains("y")) at = TPoint{Int(body, "x"), Int(body, "y")};
    session_.Paste(Text(body, "text"), parent, at);
  });
  command("/api/duplicate", [this](const json& body) { session_.Duplicate(Ids(body)); });
  command("/api/undo", [this](const json&) {
    if (!session_.Undo()) throw EDesignRefused("there is nothing to undo");
  });
  command("/api/redo", [this](const json&) {
    if (!session_.Redo()) throw EDesignRefused("there is nothing to redo");
  });
  command("/api/save", [this](const json& body) {
    if (body.contains("force") && !body["force"].is_boolean()) throw BadRequest("'force' is no boolean");
    // An absent "force" means false.
    const bool force = body.contains("force") && body["force"].get<bool>();
    session_.Save(force);
  });
  command("/api/recovery", [this](const json& body) {
    const std::string action = Field(body, "action").is_string() ? body["action"].get<std::string>() : "";
    if (action == "restore")
      session_.RestoreRecovery();
    else if (action == "discard")
      session_.DiscardRecovery();
    else
      throw BadRequest("'action' is restore or discard");
  });

  // Registered apart from the commands: it needs no revision and answers with text in place of
  // changes. Being a POST, it still goes through the Origin check.
  server_->Post("/api/copy", [this](const Request& request, Response& response) {
    Guarded(response, [&] {
      const json body = ParseBody(request);
      std::lock_guard lock(mutex_);
      Answer(response, 200, {{"text", Utf8(session_.Copy(Ids(body)))}});
    });
  });

  server_->Get("/api/properties", [this](const Request& request, Response& response) {
    Guarded(response, [&] {
      std::vector<ComponentId> ids;
      // Kept in a named string because the views below point into it. "3,7" gives two ids, an
      // empty value none; "3,,7" is refused for its empty item, while a trailing comma is
      // tolerated.
      const std::string idList = request.get_param_value("ids");
      std::string_view list = idList;
      while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        ComponentId id = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
        if (error != std::errc() || end != item.data() + item.size()) throw BadRequest("'ids' is no list of ids");
        ids.push_back(id);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
      }
      std::lock_guard lock(mutex_);
      json rows = json::array();
      for (const PropertyRow& row : session_.Properties(ids)) rows.push_back(RowJson(row, session_));
      Answer(response, 200, {{"rows", rows}});
    });
  });

  server_->Get("/api/palette", [this](const Request&, Response& response) {
    Guarded(response, [&] {
      std::lock_guard lock(mutex_);
      DefaultInstances defaults;
      json pages = json::array();
      for (const PaletteView& page : DesignPalette(defaults)) {
        json classes = json::array();
        for (const PaletteClass& c : page.classes)
          classes.push_back({{"class", std::string(c.info->name)},
                             {"icon", "/api/palette/" + std::string(c.info->name) + ".png"},
                             {"width", c.width},
                             {"height", c.height}});
        pages.push_back({{"name", Utf8(page.name)}, {"classes", classes}});
      }
      Answer(response, 200, {{"pages", pages}});
    });
  });
  // The pattern admits only an identifier as the name, without slashes or further dots. This
  // handler takes no lock, since it does not use the session.
  server_->Get(R"(/api/palette/([A-Za-z_][A-Za-z0-9_]*)\.png)", [](const Request& request, Response& response) {
    Guarded(response, [&] {
      const std::string png = PaletteIconPng(request.matches[1].str());
      if (png.empty()) throw EDesignNotFound("no palette bitmap for " + request.matches[1].str());
      response.set_content(png, "image/png");
    });
  });
  server_->Get("/api/colors", [this](const Request&, Response& response) {
    Guarded(response, [&] {
      std::lock_guard lock(mutex_);
      json colors = json::array();
      for (const ColorIdent& ident : ColorIdents()) {
        colors.push_back({{"name", std::string(ident.name)}, {"rgb", ShownRgb(session_, ident.value)}});
      }
      Answer(response, 200, {{"colors", colors}});
    });
  });

  server_->Get("/preview/" + previewKey_ + "/page.html", [this](const Request& request, Response& response) {
    Guarded(response, [&] {
      // Without "page" the id stays 0.
      ComponentId page = 0;
      if (request.has_param("page")) {
        const std::string text = request.get_param_value("page");
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
        if (error != std::errc() || end != text.data() + text.size()) throw BadRequest("'page' is no id");
      }
      const std::string profile = request.has_param("profile") ? request.get_param_value("profile") : "default";
      if (profile != "default" && profile != "fidelity") throw BadRequest("'profile' is default or fidelity");
      std::lock_guard lock(mutex_);
      std::string html = session_.Html(page, profile);
      // set_header adds to what is there: without the erase both policies would be sent, a browser
      // would enforce both, and frame-ancestors 'none' would keep the designer from showing the
      // preview.
      response.headers.erase("Content-Security-Policy");
      response.set_header("Content-Security-Policy", kPreviewPolicy);
      // The document is sent in the code page as the session returns it, unlike the JSON answers,
      // so the charset must say so.
      response.set_content(html, "text/html; charset=windows-1252");
    });
  });
  // The preview's images, read in pieces as they are sent, so a large file costs no more
  // memory than a small one.
  server_->Get("/preview/" + previewKey_ + "/(.+)", [this](const Request& request, Response& response) {
    // The type is judged by name before anything is opened, so a file of another kind gets the
    // same 404 as a missing one. The handler takes no mutex_, and a slow download does not hold up
    // editing.
    const std::string_view type = ContentTypeOf(request.path);
    off_t size = 0;
    // Shared because the provider runs after this handler has returned and must be copyable, which
    // FileHandle is not; the file closes with the last copy.
    auto file = std::make_shared<FileHandle>(
        type.starts_with("image/") ? OpenFolderFile(folder_, request.matches[1].str(), size) : FileHandle());
    if (file->Get() < 0) return AnswerError(response, {404, "not-found", "no such image beside the form"});
    response.headers.erase("Content-Security-Policy");
    response.set_header("Content-Security-Policy", kPreviewPolicy);
    // An empty file is answered at once, so the provider below has at least one byte to send.
    if (size == 0) return response.set_content("", std::string(type));
    response.set_content_provider(
        static_cast<std::size_t>(size), std::string(type),
        [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          // Sends at most 65536 bytes a call and is called again with the next offset: 100000
          // bytes go out as 65536 and then 34464. pread takes the offset from the call, so no file
          // position has to be kept.
          char buffer[65536];
          const ssize_t n = ::pread(file->Get(), buffer, std::min(length, sizeof buffer), static_cast<off_t>(offset));
          // A file that shrank while it was sent ends the answer: its length was promised.
          return n > 0 && sink.write(buffer, static_cast<std::size_t>(n));
        });
  });

  // Takes each GET that no earlier route matched, unknown /api/ paths included. The path is
  // compared whole with the names of the built-in assets, so nothing is read from disk here.
  server_->Get(R"(/.*)", [](const Request& request, Response& response) {
    const std::string path = request.path == "/" ? "/index.html" : request.path;
    for (const EmbeddedAsset& asset : DesignAssets())
      if (asset.path == path) return response.set_content(std::string(asset.bytes), std::string(ContentTypeOf(path)));
    AnswerError(response, {404, "not-found", "no such file"});
  });
}

} // namespace corvane::cli
