#pragma once
// A fault is a fatal arithmetic or service failure. It travels up as an
// exception from the service where it arose; only the program runner catches it.
#include <stdexcept>
#include <string>
#include <string_view>

namespace svc {

inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kIllegalFunctionCall = "Illegal function call";

// The program operation now running on this thread (set by FaultPlace), or
// null outside any; each thread runs a program of its own.
inline thread_local const char* current_fault_place = nullptr;

// Marks the program operation that is running, so that a fault raised by a
// service inside it names that operation as its place.
class FaultPlace {
 public:
  explicit FaultPlace(const char* place) noexcept : saved_(current_fault_place) {
    current_fault_place = place;
  }
  ~FaultPlace() { current_fault_place = saved_; }
  FaultPlace(const FaultPlace&) = delete;
  FaultPlace& operator=(const FaultPlace&) = delete;

 private:
  const char* saved_;
};

class Fault : public std::runtime_error {
 public:
  // `service` names the place when no program operation is running.
  Fault(const char* message, const char* service)
      : std::runtime_error(message),
        place_(current_fault_place ? current_fault_place : service) {}
  std::string_view message() const noexcept { return what(); }
  const std::string& place() const noexcept { return place_; }

 private:
  std::string place_;
};

[[noreturn]] void raise_fault(const char* message, const char* service);

// The report that ends a program on a fault, line by line as it is shown.
std::string fault_report(const Fault& fault, std::string_view program);

// Thrown by end_program: the run is over and the program exits with status 0.
struct ProgramEnded {};

}  // namespace svc
