// A small web shop on Corvane. The page is a stored form (shop.dfm), read once at start; each
// request puts a copy of it, with its table and its list of teas filled from an SQLite
// database, which the first start creates from shop.sql. The order form posts back to /order,
// which fills the form with what was sent and shows it.
//
//   shop [--port N] [--host ADDRESS] [--db FILE] [--data DIR]
//
// --port 0 takes a free port. The line "Shop listening on http://HOST:PORT/" on standard
// output says where, once the server takes requests.

#include <httplib.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/ComponentCopy.h>
#include <corvane/runtime/FindComponent.h>
#include <corvane/runtime/FormFile.h>
#include <corvane/runtime/Submission.h>

namespace {

using namespace corvane;

// The components write Windows-1252, and the page says so in its META line; a browser then
// posts the form in it too.
constexpr char kContentType[] = "text/html; charset=windows-1252";
constexpr SubmissionEncoding kPostEncoding = SubmissionEncoding::Windows1252;
constexpr std::size_t kMaxPost = 64 * 1024;

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::filesystem::path db = "shop.db";
  std::filesystem::path data = CORVANE_SHOP_DATA_DIR; // shop.dfm and shop.sql
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) throw std::runtime_error("usage: shop [--port N] [--host ADDRESS] [--db FILE] [--data DIR]");
    const std::string value = argv[++i];
    if (option == "--port") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.port);
      if (error != std::errc() || end != value.data() + value.size() || options.port < 0 || options.port > 65535)
        throw std::runtime_error("--port takes a number from 0 to 65535, not '" + value + "'");
    }
    else if (option == "--host")
      options.host = value;
    else if (option == "--db")
      options.db = value;
    else if (option == "--data")
      options.data = value;
    else
      throw std::runtime_error("unknown option " + option);
  }
  return options;
}

// A product as the database keeps it, in UTF-8.
struct Product {
  std::string id, name, price, origin;
};

// One connection, used by one request at a time.
class Catalogue {
public:
  Catalogue(const std::filesystem::path& file, const std::filesystem::path& sql) {
    const bool created = !std::filesystem::exists(file);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cannot open " + file.string() + ": " + why);
    }
    if (!created) return;
    // A catalogue that fails to load is removed again, so the next start loads it afresh
    // instead of finding an empty one.
    try {
      Load(sql);
    } catch (...) {
      sqlite3_close(db_);
      std::filesystem::remove(file);
      throw;
    }
  }
  ~Catalogue() { sqlite3_close(db_); }
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  std::vector<Product> Products() {
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT id, name, price, origin FROM products ORDER BY id", -1, &statement, nullptr) !=
        SQLITE_OK)
      Fail("cannot query the products");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(statement, sqlite3_finalize);
    auto text = [&](int column) {
      const unsigned char* value = sqlite3_column_text(statement, column);
      return value ? std::string(reinterpret_cast<const char*>(value)) : std::string(); // NULL as empty
    };
    std::vector<Product> products;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) products.push_back({text(0), text(1), text(2), text(3)});
    if (step != SQLITE_DONE) Fail("cannot read the products");
    return products;
  }

private:
  void Load(const std::filesystem::path& sql) {
    std::ifstream in(sql);
    if (!in) throw std::runtime_error("cannot read " + sql.string());
    std::stringstream script;
    script << in.rdbuf();
    if (sqlite3_exec(db_, script.str().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot load " + sql.string());
  }

  [[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + sqlite3_errmsg(db_)); }

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

// The products into the table and the list of teas. Database text is plain UTF-8, which
// Utf8ToHtml makes the components' HTML: escaped, and with references for what Windows-1252
// lacks.
void Fill(TComponent& page, const std::vector<Product>& products) {
  auto& table = FindComponent<TCVTable>(page, "Products");
  TStringList teas;
  for (const Product& p : products) {
    table.AddRow({Utf8ToHtml(p.name), Utf8ToHtml(p.price), Utf8ToHtml(p.origin)});
    teas.Add(p.id + "=" + Utf8ToHtml(p.name));
  }
  FindComponent<TCVDropDownlist>(page, "Tea").SetOptions(teas);
}

// What was sent, as text, and what the form did not know.
void ShowReceived(TComponent& page, const SubmittedFields& fields, const SubmissionReport& report) {
  TStringList lines;
  lines.Add("<B>You sent</B>");
  for (const auto& [name, value] : fields)
    lines.Add(SubmittedToHtml(name, kPostEncoding) + " = " + SubmittedToHtml(value, kPostEncoding));
  std::string unknown;
  for (const std::string& name : report.unknownNames) unknown += (unknown.empty() ? "" : ", ") + SubmittedToHtml(name, kPostEncoding);
  if (!unknown.empty()) lines.Add("<I>Not part of the form: " + unknown + "</I>");
  FindComponent<TCVString>(page, "Received").WriteText(lines);
}

std::string Html(TComponent& page) {
  std::string html;
  FindComponent<TCVPage>(page, "ShopPage").put(html);
  return html;
}

} // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    // Read once; every request copies it, so requests on the server's threads share nothing
    // but this tree, which no one changes.
    const FormReadResult form = ReadFormFile(options.data / "shop.dfm");
    Catalogue catalogue(options.db, options.data / "shop.sql");

    httplib::Server server;
    server.set_tcp_nodelay(true);
    // An order is a few short fields: a larger body is refused (413) before it is read.
    server.set_payload_max_length(kMaxPost);
    auto answer = [&](httplib::Response& response, auto&& build) {
      try {
        std::unique_ptr<TComponent> page = CopyComponentTree(*form.root);
        Fill(*page, catalogue.Products());
        build(*page);
        response.set_content(Html(*page), kContentType);
      } catch (const std::exception& e) {
        response.status = 500;
        response.set_content(std::string("The page could not be made: ") + e.what() + "\n", "text/plain");
      }
    };
    server.Get("/", [&](const httplib::Request&, httplib::Response& response) { answer(response, [](TComponent&) {}); });
    server.Post("/order", [&](const httplib::Request& request, httplib::Response& response) {
      answer(response, [&](TComponent& page) {
        const SubmittedFields fields(request.params.begin(), request.params.end());
        const SubmissionReport report = ApplySubmission(FindComponent<TCVForm>(page, "Order"), fields, kPostEncoding);
        ShowReceived(page, fields, report);
      });
    });

    const int port = options.port == 0 ? server.bind_to_any_port(options.host)
                                       : (server.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port < 0) throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
    std::cout << "Shop listening on http://" << options.host << ":" << port << "/" << std::endl;
    return server.listen_after_bind() ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& e) {
    std::cerr << "shop: " << e.what() << '\n';
    return EXIT_FAILURE;
  }
}
