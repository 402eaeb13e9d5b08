#pragma once
// A screen held only in memory: scripted keys, nothing shown, flat out.
#include <deque>
#include <string>

#include "services/screen.h"

namespace svc {

class MemoryScreen : public Screen {
 public:
  std::string poll_key() override {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  // Queues a key as poll_key will report it.
  void push_key(std::string key) { keys_.push_back(std::move(key)); }
  std::size_t keys_waiting() const { return keys_.size(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace svc
