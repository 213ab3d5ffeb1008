// corvane design FILE [--port N] [--no-browser]
//
// Serves the designer for one stored form on 127.0.0.1 until Ctrl+C. Builds without the
// pixel surface keep the command and say why it cannot run.

#include <iostream>
#include <memory>
#include <string>

#include "Diagnostics.h"
#include "Tool.h"
#include "ToolIO.h"

#ifdef CORVANE_HAVE_DESIGNER
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

#include "DesignServer.h"
#include <corvane/designer/DesignSession.h>
#include <corvane/platform/FormError.h>
#include <corvane/platform/OutputFile.h>
#include <corvane/raster/RasterSurface.h>

extern char** environ;
#endif

namespace corvane::cli {

namespace {

struct DesignOptions {
  std::string file;
  int port = 0;
  bool noBrowser = false;
};

#ifdef CORVANE_HAVE_DESIGNER

// Starts the desktop's browser on the address, from an argument vector, never a shell; its
// end is waited for on a thread of its own so it leaves no zombie.
void OpenBrowser(const std::string& address) {
  char program[] = "xdg-open";
  std::string argument = address;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    ToolWarning("could not start xdg-open; open the address above in a browser");
    return;
  }
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
}

int RunDesign(const DesignOptions& options) {
  RegisterComponentClasses();
  std::unique_ptr<DesignSession> session;
  try {
    session = DesignSession::Open(options.file);
  } catch (const EFormError& e) {
    Report(FromFormError(e));
    FlushMessages();
    return kExitBadInput;
  } catch (const Exception& e) {
    Report(ErrorIn(options.file, e.Message()));
    FlushMessages();
    return kExitBadInput;
  }

  // Ctrl+C and SIGTERM are taken by one thread, so the server stops cleanly instead of the
  // process dying with unsaved changes; every thread started from here on inherits the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  int code = kExitSuccess;
  {
    DesignServerOptions serverOptions;
    serverOptions.port = options.port;
    DesignServer server(*session, serverOptions);
    try {
      server.Bind();
    } catch (const Exception& e) {
      ToolError(e.Message());
      return kExitBadInput;
    }
    std::cout << "Designer: " << server.Address() << std::endl;
    if (!options.noBrowser) OpenBrowser(server.Address());

    // The first signal stops the server, which then writes the recovery file; a second one
    // while that takes long ends the program at once, leaving no temporary file behind.
    std::atomic<bool> served{false};
    std::thread waiter([&] {
      for (bool stopping = false;;) {
        int signal = 0;
        sigwait(&signals, &signal);
        if (served) return;
        if (stopping) {
          RemovePendingOutputFiles();
          std::_Exit(128 + signal);
        }
        stopping = true;
        server.Stop();
      }
    });
    server.Serve();
    served = true;
    pthread_kill(waiter.native_handle(), SIGTERM); // wakes the waiter, which now ends
    waiter.join();
    RemovePendingOutputFiles();
    if (session->Modified())
      ToolWarning("unsaved changes are kept in " + session->RecoveryPath());
  }
  session.reset();
  ReleaseFontCaches();
  return code;
}

#else

int RunDesign(const DesignOptions&) {
  ToolError("this build has no designer (Cairo was not found when it was built)");
  return kExitBadInput;
}

#endif

} // namespace

void AddDesignCommand(Tool& tool) {
  auto options = std::make_shared<DesignOptions>();
  CLI::App& command = tool.AddCommand(
      "design",
      "Edit a stored form in the browser: serves the designer on 127.0.0.1, prints its address as the first "
      "line and opens the default browser. A FILE that does not exist starts a new form, written on save. "
      "Ctrl+C stops it; unsaved changes are kept in .FILE.recovery beside the form.",
      [options] { return RunDesign(*options); });
  command.add_option("FILE", options->file, "The stored form")->required();
  command.add_option("--port", options->port, "Listen on this port (0: a free one)")->type_name("N")->check(CLI::Range(0, 65535));
  command.add_flag("--no-browser", options->noBrowser, "Do not open a browser");
  AddMessageOptions(command);
}

} // namespace corvane::cli
