/*
 * Writes set-up errors to standard error and, under --json, prints the small report of a run that
 * ended before its builders could report.
 */
#include "bake/set_up_trouble.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/console.h"

namespace bake {

void SetUpTrouble::Say(const std::string& message) {
  platform::WriteError("bake: " + message + "\n");
  message_ = message;
}

void PrintErrorJson(bool check, int status, const std::string& error) {
  nlohmann::json report;
  report["command"] = check ? "check" : "build";
  report["exit_status"] = status;
  report["error"] = error;
  // The replace handler turns invalid UTF-8 in the error text into replacement characters instead
  // of throwing.
  const std::string text =
      report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace bake
