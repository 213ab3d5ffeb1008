#pragma once
// The designer's HTTP server: the embedded front end and a JSON translation of one design
// session, on 127.0.0.1 only.
//
// Safety, for a server that any web page in the same browser could try to reach:
// - a random token in the first address, exchanged for an HttpOnly, SameSite=Strict cookie;
//   every other request without that cookie gets 403;
// - the Host header must name this server (127.0.0.1:PORT or localhost:PORT), against DNS
//   rebinding; a POST must come from this server's own Origin; no CORS header is ever sent;
// - a Content-Security-Policy without inline script on every answer, a request size limit;
// - files only from the embedded assets and, for the preview, images inside the form's
//   folder: no listing, no "..", no links, no hidden files;
// - a thread per connection, so idle or slow connections hold up no one else.
// One mutex guards the session: it is used by one request at a time.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <corvane/designer/DesignSession.h>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace corvane::cli {

struct DesignServerOptions {
  int port = 0;                                 // 0: any free port
  std::size_t maxBody = std::size_t{16} << 20;  // larger request bodies get 413
  // How long the form must stay unchanged before the recovery file is written.
  std::chrono::milliseconds recoveryDelay{1000};
  // Connections served at once, each on a thread of its own; more wait their turn.
  std::size_t maxConnections = 128;
  // The most warnings an answer lists (it also gives how many there are): a form of many
  // thousands of components may have as many warnings, which the browser cannot show usefully.
  std::size_t maxWarnings = 1000;
  // How long a connection may stay silent while a request is read before it is closed.
  std::chrono::seconds readTimeout{5};
};

class DesignServer {
public:
  DesignServer(DesignSession& session, DesignServerOptions options = {});
  ~DesignServer();
  DesignServer(const DesignServer&) = delete;
  DesignServer& operator=(const DesignServer&) = delete;

  // Binds 127.0.0.1 and gives the port. Raises Exception when it cannot.
  int Bind();
  // Serves until Stop() is called (from any thread); then writes the recovery file.
  void Serve();
  void Stop();

  int Port() const noexcept { return port_; }
  const std::string& Token() const noexcept { return token_; }
  // The address that opens the designer: http://127.0.0.1:PORT/?token=TOKEN
  std::string Address() const;

private:
  void Route();
  bool Admit(const httplib::Request& request, httplib::Response& response);
  void WriteRecoveryLoop();

  DesignSession& session_;
  DesignServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::mutex mutex_; // guards the session
  std::string token_;
  std::string cookie_;
  std::string previewKey_; // the preview's addresses carry it instead of the cookie
  std::string folder_; // the form's folder, for the preview's files
  int port_ = 0;
  int listener_ = -1; // the listening socket, which httplib owns

  std::mutex stopMutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  bool listening_ = false; // Serve has started to listen
  std::thread recovery_;
};

} // namespace corvane::cli
