#pragma once

#include <memory>
#include <string>

#include "subprocess.h"

namespace quadrop::e2e {

// An X server of its own for one test: Xvfb on a display number it picks itself, gone when
// this object is.
class VirtualDisplay {
 public:
  VirtualDisplay();
  const std::string& Name() const { return name_; }  // ":N"

 private:
  std::unique_ptr<Subprocess> server_;
  std::string name_;
};

}  // namespace quadrop::e2e
