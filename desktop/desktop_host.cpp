/*
 * Records each host call in the trace and the log, reports success, and runs the leave callback
 * for getInstance, whatever the class or signature.
 */
#include "desktop_host.h"

#include "pw/log.h"
#include "pw/trace.h"

bool DesktopHost::call_static(const std::string& class_name, const std::string& method,
                              const std::string& signature, const std::optional<std::string>& arg) {
  pw::TraceFields fields{{"call", method}};
  // An empty argument still gets a field; an absent one gets none.
  if (arg) fields.emplace_back("arg", *arg);
  pw::trace("host", std::move(fields));
  pw::log("host: %s.%s %s%s%s", class_name.c_str(), method.c_str(), signature.c_str(), arg ? " " : "",
          arg ? arg->c_str() : "");
  if (method == "getInstance" && leave_) leave_();
  return true;
}
