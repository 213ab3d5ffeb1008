/*
 * Runs the design server on a real loopback port and talks to it as a browser would. The fixture
 * opens a session on a copy of the guest book, serves it from a second thread and trades the token
 * for a cookie, which the allowed requests then carry. Commands name the revision they were made
 * for, so tests read the current one first and use it to prove that refused requests changed
 * nothing. Where the HTTP client is too well behaved, a plain socket sends hand-written bytes.
 * Several tests also read the session directly and compare it with the server's answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "DesignServer.h"
#include "designer_support.h"

namespace corvane::cli {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// A connection to the server on 127.0.0.1, closed with its owner.
class Connection {
public:
  // Port and address go out in network byte order. A failed connection does not throw; it only
  // leaves Connected() false.
  explicit Connection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Connection() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Connected() const { return connected_; }
  // MSG_NOSIGNAL turns a connection closed by the other side into an error result instead of a
  // signal that ends the process. The assertion leaves only this function, so a caller carries on
  // after a failed send.
  void Send(std::string_view bytes) { ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
  // The status line's code of the answer to a whole request; 0 when none came.
  int Status(std::string_view request) {
    Send(request);
    std::string answer(64, '\0');
    // Waits for all 64 bytes or the end of the connection, so a request should ask for the
    // connection to be closed in case the answer is shorter. In "HTTP/1.1 403" the code starts at
    // offset 9 and ends at byte 12, which is why fewer than 12 bytes count as no answer.
    const ssize_t n = ::recv(fd_, answer.data(), answer.size(), MSG_WAITALL);
    return n >= 12 && answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
  }

private:
  int fd_;
  bool connected_ = false;
};

constexpr std::size_t kMaxWarnings = 5;

// A designer on a copy of the guest book, served on a free port for the length of a test.
class ServerTest : public ::testing::Test {
protected:
  // The order matters: the file must exist before the session opens it, and the port must be bound
  // before the thread starts, as the client and the expected origin are built from it.
  void SetUp() override {
    WriteFile(folder.File("guestbook.dfm"), testing::GuestBookForm());
    session = DesignSession::Open(folder.File("guestbook.dfm"));
    DesignServerOptions options;
    // 64 KiB, small enough for a test to exceed with a 70 KiB paste.
    options.maxBody = 64 * 1024;
    options.recoveryDelay = std::chrono::milliseconds(100);
    // Long enough that a request waiting for a held connection's thread would fail its test.
    options.readTimeout = std::chrono::seconds(60);
    options.maxWarnings = kMaxWarnings;
    server = std::make_unique<DesignServer>(*session, options);
    port = server->Bind();
    serving = std::thread([this] { server->Serve(); });
    own = "127.0.0.1:" + std::to_string(port);
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    // The token for the cookie.
    auto answer = client->Get(("/?token=" + server->Token()).c_str());
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 303);
    const std::string setCookie = answer->get_header_value("Set-Cookie");
    // Keeps only name=value, the part a browser sends back; the attributes start at the first
    // semicolon.
    cookie = setCookie.substr(0, setCookie.find(';'));
  }

  void TearDown() override {
    // Serve() has to return before the thread can be joined, so the stop comes first. A thread
    // still joinable when the fixture is destroyed would end the process.
    server->Stop();
    serving.join();
  }

  // Cookie and origin together, as the server's own page would send them; a command without the
  // origin is refused.
  httplib::Headers Allowed() const { return {{"Cookie", cookie}, {"Origin", "http://" + own}}; }

  httplib::Result Post(const std::string& route, const json& body, httplib::Headers headers) {
    return client->Post(route.c_str(), headers, body.dump(), "application/json");
  }
  httplib::Result Post(const std::string& route, const json& body) { return Post(route, body, Allowed()); }
  json State() {
    auto answer = client->Get("/api/state", Allowed());
    return json::parse(answer->body);
  }
  // Asks the server each time, so the number is current when the request using it is built.
  std::uint64_t Revision() { return State()["revision"].get<std::uint64_t>(); }
  ComponentId Named(const std::string& name) {
    // Held in a variable because the loop runs over a part of it. An unknown name gives 0, which
    // the tests treat as no component.
    const json state = State();
    for (const json& node : state["nodes"])
      if (node["name"] == name) return node["id"].get<ComponentId>();
    return 0;
  }

  // Members are destroyed from the last to the first, so the server goes before the session it was
  // built on, and the folder goes last.
  TempFolder folder;
  std::unique_ptr<DesignSession> session;
  std::unique_ptr<DesignServer> server;
  std::thread serving;
  int port = 0;
  std::string own;
  std::string cookie;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(ServerTest, TheTokenGivesTheCookieAndNothingWorksWithoutIt) {
  // A client without the cookie; the fixture's own client does not keep one either, it sends the
  // cookie only where a test passes it.
  httplib::Client fresh("127.0.0.1", port);
  auto wrong = fresh.Get("/?token=0123");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->status, 403);
  EXPECT_FALSE(wrong->has_header("Set-Cookie"));

  auto right = fresh.Get(("/?token=" + server->Token()).c_str());
  ASSERT_TRUE(right);
  EXPECT_EQ(right->status, 303);
  EXPECT_EQ(right->get_header_value("Location"), "/");
  const std::string setCookie = right->get_header_value("Set-Cookie");
  // Position 0 means the header starts with this name. The port is part of it, so servers on
  // different ports of one host do not overwrite each other's cookie.
  EXPECT_EQ(setCookie.find("corvane_design_" + std::to_string(port) + "="), 0u) << setCookie;
  EXPECT_NE(setCookie.find("; HttpOnly; SameSite=Strict; Path=/"), std::string::npos) << setCookie;

  // The page, the API and the preview all answer alike without the cookie, with a JSON body even
  // where HTML was asked for.
  for (const char* path : {"/", "/index.html", "/api/state", "/api/palette", "/preview/page.html"}) {
    auto answer = fresh.Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 403) << path;
    EXPECT_EQ(json::parse(answer->body)["error"], "forbidden") << path;
  }
  // The right cookie name with a wrong value.
  auto forged = fresh.Get("/api/state", {{"Cookie", "corvane_design_" + std::to_string(port) + "=1234"}});
  EXPECT_EQ(forged->status, 403);

  auto page = client->Get("/", Allowed());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'self'"), std::string::npos);
  EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
  EXPECT_FALSE(page->has_header("Access-Control-Allow-Origin"));
}

TEST_F(ServerTest, OnlyItsOwnHostAndOrigin) {
  // A foreign name with the right port, the right address without a port, and the right address
  // with the wrong port: name and port must both match.
  for (const std::string& host : {std::string("evil.example:") + std::to_string(port), std::string("127.0.0.1"),
                                  std::string("127.0.0.1:1")}) {
    auto answer = client->Get("/api/state", {{"Cookie", cookie}, {"Host", host}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 403) << host;
  }
  auto local = client->Get("/api/state", {{"Cookie", cookie}, {"Host", "localhost:" + std::to_string(port)}});
  EXPECT_EQ(local->status, 200);

  // The three refused placements must leave this number alone. Only the one from localhost raises
  // it, which is why the test ends at revision + 1.
  const std::uint64_t revision = Revision();
  const json place = {{"revision", revision}, {"class", "TCVString"}, {"x", 300}, {"y", 20}};
  for (const httplib::Headers& headers :
       {httplib::Headers{{"Cookie", cookie}}, httplib::Headers{{"Cookie", cookie}, {"Origin", "http://evil.example"}},
        httplib::Headers{{"Cookie", cookie}, {"Origin", "null"}}}) {
    auto answer = Post("/api/place", place, headers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 403);
  }
  EXPECT_EQ(Revision(), revision);
  auto localOrigin = Post("/api/place", place, {{"Cookie", cookie}, {"Origin", "http://localhost:" + std::to_string(port)}});
  EXPECT_EQ(localOrigin->status, 200);

  // Two Host or Origin headers are refused whichever of them names the server.
  const std::string body = json{{"revision", Revision()}, {"class", "TCVString"}, {"x", 300}, {"y", 60}}.dump();
  // Written by hand so that both copies of a header are sent in the given order. Content-Length
  // must match the body, and closing the connection ends the wait for the answer's first bytes.
  const std::string head = "Cookie: " + cookie + "\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\nConnection: close\r\n";
  for (const std::string& twice :
       {"Host: " + own + "\r\nHost: evil.example\r\nOrigin: http://" + own + "\r\n",
        "Host: " + own + "\r\nOrigin: http://" + own + "\r\nOrigin: http://evil.example\r\n"}) {
    Connection connection(port);
    EXPECT_EQ(connection.Status("POST /api/place HTTP/1.1\r\n" + twice + head + "\r\n" + body), 403) << twice;
  }
  EXPECT_EQ(Revision(), revision + 1);
}

// Connections that send nothing, or a request that never ends, keep a thread each; a browser
// keeps several idle ones open. None of them may make the others wait.
TEST_F(ServerTest, IdleAndSlowConnectionsDoNotHoldUpOthers) {
  // Local to the test, so these connections are closed before TearDown stops the server.
  std::vector<std::unique_ptr<Connection>> held;
  for (int i = 0; i < 48; ++i) {
    held.push_back(std::make_unique<Connection>(port));
    ASSERT_TRUE(held.back()->Connected());
    // Odd ones stop in the middle of a header and even ones send nothing: 24 connections of each
    // kind.
    if (i % 2) held.back()->Send("GET /api/state HTTP/1.1\r\nHost: " + own + "\r\nCookie: ");
  }
  // Far below the server's read timeout of 60 seconds, so an answer that had to wait for a held
  // connection would come too late and fail the test.
  client->set_read_timeout(std::chrono::seconds(10));
  auto answer = client->Get("/api/state", Allowed());
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
}

TEST_F(ServerTest, BadRequestsGetAClearAnswerAndChangeNothing) {
  const std::string before = session->FormText();
  const std::uint64_t revision = Revision();
  const ComponentId title = Named("Title");
  struct Case {
    json body;
    const char* route;
    int status;
    const char* error;
  };
  // Each row gives a body, its route, and the status and error name expected. They share one
  // revision, so the later rows work only while the earlier ones change nothing. Read as signed
  // 64-bit numbers, the two large values would turn into -1 and -2.
  const Case cases[] = {
      {{{"revision", revision - 1}, {"ids", {title}}}, "/api/delete", 409, "stale"},
      {{{"ids", {title}}}, "/api/delete", 400, "bad-request"},
      {{{"revision", revision}, {"ids", "all"}}, "/api/delete", 400, "bad-request"},
      {{{"revision", revision}, {"ids", {99999}}}, "/api/delete", 404, "not-found"},
      {{{"revision", revision}, {"ids", {title}}, {"path", "Colour"}, {"value", 1}}, "/api/property", 404, "not-found"},
      {{{"revision", revision}, {"class", "TCVString"}, {"x", 320}, {"y", 200}, {"width", 5}}, "/api/place", 400,
       "bad-request"},
      {{{"revision", revision}, {"id", title}, {"name", "Entry"}}, "/api/rename", 422, "refused"},
      // A character that Windows-1252 cannot hold.
      {{{"revision", revision}, {"id", title}, {"name", "T\xE2\x82\xB9"}}, "/api/rename", 422, "refused"},
      {{{"revision", revision}}, "/api/redo", 422, "refused"},
      {{{"revision", revision}, {"force", "yes"}}, "/api/save", 400, "bad-request"},
      // A number past the signed range does not wrap into one that fits.
      {{{"revision", revision}, {"id", title}, {"index", 18446744073709551615ull}}, "/api/order", 400, "bad-request"},
      {{{"revision", revision}, {"ids", {title}}, {"path", "Tag"}, {"value", 18446744073709551614ull}}, "/api/property",
       400, "bad-request"},
  };
  for (const Case& c : cases) {
    auto answer = Post(c.route, c.body);
    ASSERT_TRUE(answer);
    // The body is printed with the status because the rows have no names of their own.
    EXPECT_EQ(answer->status, c.status) << c.body.dump() << " " << answer->body;
    const json body = json::parse(answer->body);
    EXPECT_EQ(body["error"], c.error) << c.body.dump();
    EXPECT_FALSE(body["message"].get<std::string>().empty());
    if (c.status == 409) {
      // A stale request is told the current revision, so the sender can catch up without asking
      // again.
      EXPECT_EQ(body["revision"], revision);
    }
  }
  // JSON that breaks off after the colon is answered like a wrong field, not with a dropped
  // connection.
  auto malformed = client->Post("/api/delete", Allowed(), "{\"revision\": ", "application/json");
  EXPECT_EQ(malformed->status, 400);
  EXPECT_EQ(json::parse(malformed->body)["error"], "bad-request");
  // A placement that the library refuses answers its own message.
  const ComponentId image = [&] {
    // Uses the revision read at the start, which is accepted only if none of the refused requests
    // raised it.
    auto placed = Post("/api/place", {{"revision", revision}, {"class", "TCVImage"}, {"x", 300}, {"y", 100}});
    return json::parse(placed->body)["created"][0].get<ComponentId>();
  }();
  ASSERT_NE(image, 0u);
  const std::string withImage = session->FormText();
  // The point 310,110 falls on the image just placed at 300,100, so the image is the receiver.
  auto refused = Post("/api/place", {{"revision", Revision()}, {"class", "TCVString"}, {"x", 310}, {"y", 110}});
  EXPECT_EQ(refused->status, 422);
  EXPECT_EQ(json::parse(refused->body)["message"], "Only imagemaps can be put on images");
  EXPECT_EQ(session->FormText(), withImage);
  // Shows that the image did get into the form, so the unchanged text before this line means
  // something.
  EXPECT_NE(withImage, before);

  // 70 * 1024 = 71680 bytes, past the limit of 65536 set in SetUp. The size is refused before the
  // missing revision matters.
  std::string large(70 * 1024, 'x');
  auto tooLarge = client->Post("/api/paste", Allowed(), "{\"text\": \"" + large + "\"}", "application/json");
  ASSERT_TRUE(tooLarge);
  EXPECT_EQ(tooLarge->status, 413);
  EXPECT_EQ(json::parse(tooLarge->body)["error"], "too-large");
}

TEST_F(ServerTest, CommandsAnswerWhatChangedAndTextsAreUtf8) {
  const std::uint64_t revision = Revision();
  const ComponentId title = Named("Title");
  // The value is a list with one line, as Text holds strings. In UTF-8 the accented letter is C3
  // A9 and the euro sign E2 82 AC; in the form they become the single bytes 233 and 128.
  auto set = Post("/api/property", {{"revision", revision}, {"ids", {title}}, {"path", "Text"}, {"value", {"Caf\xC3\xA9 \xE2\x82\xAC"}}});
  ASSERT_EQ(set->status, 200);
  const json changes = json::parse(set->body);
  EXPECT_EQ(changes["revision"], revision + 1);
  EXPECT_FALSE(changes["full"].get<bool>());
  // Only the changed component comes back, not the whole form, as full being false also says.
  EXPECT_EQ(changes["nodes"].size(), 1u);
  EXPECT_EQ(changes["undo"], "Set Text of Title");
  EXPECT_TRUE(changes["modified"].get<bool>());
  EXPECT_FALSE(changes["tiles"].empty());
  // Inside, the text is Windows-1252.
  EXPECT_NE(session->FormText().find("'Caf'#233' '#128"), std::string::npos);

  auto rows = client->Get(("/api/properties?ids=" + std::to_string(title)).c_str(), Allowed());
  ASSERT_EQ(rows->status, 200);
  // Without this flag the test would pass if the row were missing, since the checks inside the
  // loop would not run.
  bool found = false;
  const json listed = json::parse(rows->body);
  for (const json& row : listed["rows"])
    if (row["path"] == "Text") {
      EXPECT_EQ(row["value"], json::array({"Caf\xC3\xA9 \xE2\x82\xAC"}));
      EXPECT_EQ(row["type"], "strings");
      found = true;
    }
  EXPECT_TRUE(found);

  // Copying changes nothing, so it needs no revision.
  auto copied = Post("/api/copy", {{"ids", {title}}});
  ASSERT_EQ(copied->status, 200);
  EXPECT_NE(json::parse(copied->body)["text"].get<std::string>().find("object Title: TCVString"), std::string::npos);

  // Saving does not raise the revision: the same number serves for this save and the two after it.
  auto saved = Post("/api/save", {{"revision", revision + 1}});
  ASSERT_EQ(saved->status, 200);
  EXPECT_FALSE(json::parse(saved->body)["modified"].get<bool>());
  EXPECT_EQ(ReadFile(folder.File("guestbook.dfm")), session->FormText());
  // Simulates another program writing the file. The next save gets 409 like a stale request, but
  // with an error name of its own, and only force overwrites the file.
  WriteFile(folder.File("guestbook.dfm"), "changed elsewhere");
  auto conflict = Post("/api/save", {{"revision", revision + 1}});
  EXPECT_EQ(conflict->status, 409);
  EXPECT_EQ(json::parse(conflict->body)["error"], "changed-on-disk");
  EXPECT_EQ(Post("/api/save", {{"revision", revision + 1}, {"force", true}})->status, 200);
}

// A large form can have thousands of warnings, which would make every answer large if each
// carried them all.
TEST_F(ServerTest, WarningsComeWhenTheyChangedAndNoMoreThanTheLimit) {
  // Taken before the paste; its revision is used at the end to ask for all changes since then.
  const json full = State();
  EXPECT_TRUE(full["warnings"].is_array());
  EXPECT_EQ(full["warningCount"], full["warnings"].size());

  // Twelve texts, each one pixel to the right of the last at the same height, so that they overlap
  // and give more warnings than the limit of 5.
  std::string text;
  for (int i = 0; i < 12; ++i)
    text += "object Heap" + std::to_string(i) + ": TCVString\n  Left = " + std::to_string(300 + i) + "\n  Top = 20\nend\n";
  auto pasted = Post("/api/paste", {{"revision", Revision()}, {"text", text}, {"parent", Named("GuestBook")}});
  ASSERT_EQ(pasted->status, 200);
  const json heap = json::parse(pasted->body);
  // The list is cut at the limit, while the count still gives the full number, so a client can
  // tell that there are more.
  EXPECT_EQ(heap["warnings"].size(), kMaxWarnings);
  EXPECT_EQ(heap["warningCount"], session->Warnings().size());
  // Makes sure the limit was really exceeded; otherwise the check on the list's size would prove
  // little.
  EXPECT_GT(session->Warnings().size(), kMaxWarnings);

  // A new handler name moves nothing: the answer carries no warnings.
  auto handler = Post("/api/property", {{"revision", heap["revision"]}, {"ids", {Named("Title")}}, {"path", "OnBeforePut"}, {"value", "TitleBeforePut"}});
  ASSERT_EQ(handler->status, 200);
  EXPECT_TRUE(json::parse(handler->body)["warnings"].is_null());
  // Asking from the paste's own revision covers only the handler change, so the warnings are null
  // rather than an empty list, which would mean that there are none.
  EXPECT_TRUE(json::parse(client->Get(("/api/state?since=" + heap["revision"].dump()).c_str(), Allowed())->body)["warnings"].is_null());
  // Asked from before the paste, the list has changed since.
  EXPECT_EQ(json::parse(client->Get(("/api/state?since=" + full["revision"].dump()).c_str(), Allowed())->body)["warnings"].size(), kMaxWarnings);
}

TEST_F(ServerTest, ThePreviewIsTheToolsHtmlAndFilesComeOnlyFromTheFormsFolder) {
  // The preview's addresses carry a key of their own, given with the state: its frame's
  // document has an opaque origin and gets no cookie. Without the key, or with another, 403.
  const std::string base = json::parse(client->Get("/api/state", Allowed())->body)["preview"];
  ASSERT_EQ(base.rfind("/preview/", 0), 0u) << base;
  // "/preview/" is 9 characters, the key 64 and the closing slash 1, so the address is 74 long.
  ASSERT_EQ(base.size(), std::string("/preview/").size() + 64 + 1) << base;
  // Sends no cookie, like the preview's frame.
  httplib::Client stranger("127.0.0.1", port);
  auto page = stranger.Get((base + "page.html?profile=default&r=3").c_str());
  ASSERT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=windows-1252");
  EXPECT_EQ(page->get_header_value("Content-Security-Policy"),
            "sandbox; default-src 'none'; img-src 'self'; style-src 'unsafe-inline'");
  EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
  // Compared with the bytes the session itself produces; the server must not convert them to
  // UTF-8, as the header names windows-1252.
  EXPECT_EQ(page->body, session->Html(0, "default"));
  EXPECT_EQ(client->Get((base + "page.html?profile=pretty").c_str(), Allowed())->status, 400);
  std::string otherKey = base;
  // Index 10 is the key's second character. It is swapped for a digit it does not have, so the key
  // keeps its length and is wrong in one place.
  otherKey[10] = otherKey[10] == '0' ? '1' : '0';
  // In turn: no key, a wrong key, the right key without the closing slash, and a key that is one
  // character short.
  for (const std::string& path : {std::string("/preview/page.html"), otherKey + "page.html", base.substr(0, base.size() - 1),
                                  base.substr(0, base.size() - 2) + "/page.html"}) {
    // The cookie does not replace the key: the client that has one is refused just like the
    // stranger.
    EXPECT_EQ(client->Get(path.c_str(), Allowed())->status, 403) << path;
    EXPECT_EQ(stranger.Get(path.c_str())->status, 403) << path;
  }
  // The key opens the preview and nothing else.
  EXPECT_EQ(stranger.Get("/api/state", {{"Referer", base}})->status, 403);

  ::mkdir(folder.File("images").c_str(), 0755);
  WriteFile(folder.File("images/logo.gif"), "GIF89a");
  WriteFile(folder.File(".secret"), "hidden");
  // Lies beside the temporary folder, not in it, so the test removes it itself at the end. The
  // process id keeps parallel runs apart.
  const std::string outside = folder.File("../outside-" + std::to_string(::getpid()));
  WriteFile(outside, "outside");
  ::symlink(outside.c_str(), folder.File("images/link.gif").c_str());
  auto image = client->Get((base + "images/logo.gif").c_str(), Allowed());
  ASSERT_EQ(image->status, 200);
  EXPECT_EQ(image->body, "GIF89a");
  EXPECT_EQ(image->get_header_value("Content-Type"), "image/gif");
  // Larger than one piece of the answer.
  std::string large(200000, '\0');
  // Steps of 7 run through all 256 byte values, zero included, before repeating, so text handling
  // anywhere on the way would show.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7);
  WriteFile(folder.File("images/large.png"), large);
  EXPECT_EQ(client->Get((base + "images/large.png").c_str(), Allowed())->body, large);
  // An empty image is still a file that exists: 200 with no content, not 404.
  WriteFile(folder.File("empty.png"), "");
  EXPECT_EQ(client->Get((base + "empty.png").c_str(), Allowed())->status, 200);

  // Only images: not the form itself nor any other file beside it. A named pipe would block
  // whoever opens it until something writes to it.
  WriteFile(folder.File("notes.txt"), "notes");
  ASSERT_EQ(::mkfifo(folder.File("pipe.png").c_str(), 0600), 0);
  // If the server did open the pipe, the request would fail after ten seconds instead of hanging
  // the test.
  client->set_read_timeout(std::chrono::seconds(10));
  // A link that leads outside, a folder with and without slash, dot files, steps up in plain and
  // encoded form (%2e is a dot, %2f a slash), an empty path part, and files that are not images.
  // All get the same 404, so the answer does not tell whether the file exists.
  for (const char* path : {"images/link.gif", "images", "images/", ".secret", "../outside", "images/../../outside",
                           "%2e%2e/outside", "images//logo.gif", ".guestbook.dfm.recovery", "guestbook.dfm", "notes.txt",
                           "pipe.png", "images/..%2flogo.gif"}) {
    auto answer = client->Get((base + path).c_str(), Allowed());
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
  }
  std::remove(outside.c_str());
}

TEST_F(ServerTest, TheRecoveryFileIsWrittenAMomentAfterAChange) {
  // The recovery file lies beside the form, under the form's name with a dot in front.
  const std::string recovery = folder.File(".guestbook.dfm.recovery");
  auto renamed = Post("/api/rename", {{"revision", Revision()}, {"id", Named("Title")}, {"name", "Heading"}});
  ASSERT_EQ(renamed->status, 200);
  // The file comes a second after the change; a loaded machine may take much longer.
  for (int i = 0; i < 1500 && !testing::FileExists(recovery); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The loop ends as soon as the file is there and gives up after 1500 waits of 20 ms, about 30
  // seconds.
  ASSERT_TRUE(testing::FileExists(recovery));
  EXPECT_EQ(ReadFile(recovery), session->FormText());
  ASSERT_EQ(Post("/api/save", {{"revision", Revision()}})->status, 200);
  // A successful save makes the recovery file needless, and it is gone by the time the answer
  // arrives.
  EXPECT_FALSE(testing::FileExists(recovery));
}

TEST_F(ServerTest, ThePaletteAndItsIcons) {
  auto palette = client->Get("/api/palette", Allowed());
  ASSERT_EQ(palette->status, 200);
  const json answer = json::parse(palette->body);
  const json& pages = answer["pages"];
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]["name"], "Corvane");
  ASSERT_EQ(pages[0]["classes"].size(), 17u);
  for (const json& c : pages[0]["classes"]) {
    // Fetches the address the palette gives, so a wrong link fails here as well as a missing
    // picture.
    auto icon = client->Get(c["icon"].get<std::string>().c_str(), Allowed());
    ASSERT_EQ(icon->status, 200) << c["class"];
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
    // A PNG file starts with the byte 89 hex, followed by these three letters.
    EXPECT_EQ(icon->body.substr(1, 3), "PNG");
    EXPECT_GT(c["width"].get<int>(), 0);
  }
  // An unknown class gets 404, not an empty or default icon.
  EXPECT_EQ(client->Get("/api/palette/TNothing.png", Allowed())->status, 404);
  const json colors = json::parse(client->Get("/api/colors", Allowed())->body)["colors"];
  EXPECT_EQ(colors[0]["name"], "clBlack");
  EXPECT_EQ(colors[0]["rgb"], "#000000");
}

} // namespace
} // namespace corvane::cli
