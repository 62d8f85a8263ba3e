#pragma once
#include <set>

// Which messages of one kind have been said, by key (a loss/gain component, or the one message
// of a series when there is no key): each is said once, and again only after its key has been
// forgotten. The link says them (SayOnceWhenLinkIdle).
template <typename Key = bool>
class SaidOnce {
 public:
  // True the first time for `key`; from then on it counts as said.
  bool First(const Key& key = {}) { return said_.insert(key).second; }
  // `key` may be said again.
  void Forget(const Key& key) { said_.erase(key); }
  // Every key may be said again.
  void ForgetAll() { said_.clear(); }

 private:
  std::set<Key> said_;
};
