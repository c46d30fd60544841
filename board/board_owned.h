#pragma once
#include <type_traits>

class BoardManager;

// A field that everyone may read and only BoardManager writes, so that what
// it mirrors (the rules value, the drag) stays in step.
template <class T>
class BoardOwned {
 public:
  explicit BoardOwned(T value) : value(value) {}
  BoardOwned(const BoardOwned&) = default;  // a copied component starts as its original
  operator T() const { return value; }
  T operator->() const
    requires std::is_pointer_v<T>
  {
    return value;
  }

 private:
  friend class BoardManager;
  BoardOwned& operator=(const BoardOwned&) = default;
  BoardOwned& operator=(T newValue) {
    value = newValue;
    return *this;
  }
  T value;
};
