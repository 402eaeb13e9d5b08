/*
 * Throws faults and words the report that ends a program, taking the place from the fault and the
 * module from the caller.
 */
#include "services/fault.h"

namespace svc {

void raise_fault(const char* message, const char* service) { throw Fault(message, service); }

std::string fault_report(const Fault& fault, std::string_view program) {
  std::string text;
  text += fault.message();
  text += " in module ";
  text += program;
  text += " at address ";
  text += fault.place();
  text += "\n\nHit any key to return to system\n";
  return text;
}

}  // namespace svc
