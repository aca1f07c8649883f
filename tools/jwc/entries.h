// The entries of a model's arrays that a command may look at: a caller can
// leave a count larger than its array, or an order entry pointing past it.
#ifndef JWKEYS_TOOLS_JWC_ENTRIES_H_
#define JWKEYS_TOOLS_JWC_ENTRIES_H_

#include <algorithm>
#include <cstddef>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// How many of arr's entries are valid: the first count, never past its end.
template <typename Array>
std::size_t ValidCount(const Array& arr, Integer count) {
  return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), arr.size());
}

// Entry index of arr when it is one of the valid ones, else null.
template <typename T>
const T* Entry(const std::vector<T>& arr, Integer count, Integer index) {
  if (index < 0 || static_cast<std::size_t>(index) >= ValidCount(arr, count)) return nullptr;
  return &arr[static_cast<std::size_t>(index)];
}

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_ENTRIES_H_
