// The shop example as a browser meets it: the program started on a free port with a new
// database, its page fetched, its form posted as a browser posts a Windows-1252 page, and the
// answer checked for the form filled with what was sent, as text.

#include <gtest/gtest.h>
#include <httplib.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Percent-encodes every byte but letters and digits, as a browser encodes a form's fields.
std::string Encode(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Body(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) body += (body.empty() ? "" : "&") + Encode(name) + "=" + Encode(value);
  return body;
}

class Shop : public ::testing::Test {
protected:
  void SetUp() override {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string db = (dir / "shop.db").string();
    std::vector<std::string> args = {CORVANE_SHOP_PATH, "--port", "0", "--db", db};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, CORVANE_SHOP_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // "Shop listening on http://127.0.0.1:PORT/", within a generous time.
    std::string line;
    pollfd ready{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&ready, 1, 20000) > 0) {
      char buffer[256];
      const ssize_t got = ::read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      line.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    const std::string prefix = "Shop listening on http://127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    port = std::stoi(line.substr(prefix.size()));
    EXPECT_TRUE(fs::exists(db)); // made on the first start
  }

  void TearDown() override {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }

  const corvane::testing::ScratchFolder scratch{"shop"};
  const fs::path dir = scratch.Path();
  pid_t pid = -1;
  int port = 0;
};

void ExpectHas(const std::string& html, const std::string& piece) {
  EXPECT_NE(html.find(piece), std::string::npos) << "missing: " << piece;
}

TEST_F(Shop, ServesThePageFilledFromTheDatabaseAndTakesItsFormBack) {
  httplib::Client client("127.0.0.1", port);
  const httplib::Result page = client.Get("/");
  ASSERT_TRUE(page) << httplib::to_string(page.error());
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=windows-1252");
  const std::string& html = page->body;
  ExpectHas(html, "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">");
  // Database text: escaped, in Windows-1252, with references for what the code page lacks.
  for (const char* cell : {">Earl Grey &lt;extra bergamot&gt;<", ">Tea &amp; Biscuits box<", ">\x80 12.50<",
                           ">Genmaicha &#29572;&#31859;&#33590;<", ">Rooibos &quot;Cape Sunset&quot;<",
                           ">Assam &#8377; 420 estate grade<"})
    ExpectHas(html, cell);
  ExpectHas(html, "<OPTION  VALUE=\"3\">Tea &amp; Biscuits box</OPTION>");

  // As a browser posts a Windows-1252 page: bytes of the code page as they are, and the
  // characters it lacks as decimal references.
  const std::string body = Body({
      {"customer", "Zo\xEB & \"Bob\" <i>it's</i> &#8377;"},
      {"tea", "4"},
      {"extras", "honey"},
      {"extras", "milk"},
      {"giftwrap", "yes"},
      {"delivery", "collect"},
      {"notes", "two\r\nlines </TEXTAREA><B>"},
      {"shop", "lantern"},
      {"coupon", "FREE<TEA>"},
  });
  const httplib::Result answer = client.Post("/order", body, "application/x-www-form-urlencoded");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
  const std::string& filled = answer->body;
  ExpectHas(filled, "NAME=\"customer\" VALUE=\"Zo\xEB &amp; &quot;Bob&quot; &lt;i&gt;it&#39;s&lt;/i&gt; &#8377;\"");
  ExpectHas(filled, "<OPTION SELECTED VALUE=\"4\">Genmaicha &#29572;&#31859;&#33590;</OPTION>");
  ExpectHas(filled, "<OPTION SELECTED VALUE=\"honey\">Honey</OPTION>");
  ExpectHas(filled, "NAME=giftwrap value=\"yes\" checked >");
  ExpectHas(filled, "NAME=delivery value=\"post\"  >");
  ExpectHas(filled, "NAME=delivery value=\"collect\" checked >");
  ExpectHas(filled, ">two\r\nlines &lt;/TEXTAREA&gt;&lt;B&gt;\r\n</TEXTAREA>");
  // What was sent, shown as text, and the name the form does not know.
  ExpectHas(filled, "customer = Zo\xEB &amp; &quot;Bob&quot; &lt;i&gt;it&#39;s&lt;/i&gt; &#8377;<br>");
  ExpectHas(filled, "coupon = FREE&lt;TEA&gt;<br>");
  ExpectHas(filled, "<I>Not part of the form: coupon</I>");
  EXPECT_EQ(filled.find("<TEA>"), std::string::npos);
  EXPECT_EQ(filled.find("</TEXTAREA><B>"), std::string::npos);

  // A body far larger than any order is refused, whatever it claims to be.
  for (const char* type : {"application/x-www-form-urlencoded", "text/plain"}) {
    const httplib::Result huge = client.Post("/order", std::string(1 << 20, 'x'), type);
    ASSERT_TRUE(huge) << httplib::to_string(huge.error());
    EXPECT_EQ(huge->status, 413) << type;
  }
}

// A first start whose catalogue does not load says why and leaves no database behind, so the
// next start loads it afresh.
TEST(ShopStart, ACatalogueThatDoesNotLoadLeavesNoDatabase) {
  const corvane::testing::ScratchFolder folder("shop_start");
  fs::create_directories(folder.Path() / "data");
  std::ofstream(folder / "data/shop.dfm") << "object ShopWindow: TForm\nend\n";
  const std::string db = folder / "shop.db";
  const std::string command = std::string("'") + CORVANE_SHOP_PATH + "' --port 0 --db '" + db + "' --data '" +
                              (folder / "data") + "' 2> '" + (folder / "err") + "'";
  auto err = [&] {
    std::ifstream in(folder / "err");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };

  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_EQ(err(), "shop: cannot read " + (folder / "data") + "/shop.sql\n");
  EXPECT_FALSE(fs::exists(db));

  std::ofstream(folder / "data/shop.sql") << "CREATE TABLE products (id INTEGER);\nINSERT INTO nowhere VALUES (1);\n";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_EQ(err(), "shop: cannot load " + (folder / "data") + "/shop.sql: no such table: nowhere\n");
  EXPECT_FALSE(fs::exists(db));
}

} // namespace
