#pragma once

#include <memory>
#include <string>
#include <vector>

#include "subprocess.h"

namespace quadrop::e2e {

// An X server of its own for one test: Xvfb on a display number it picks itself, gone when
// this object is.
class VirtualDisplay {
 public:
  // `server_options` go to Xvfb after the screen's size (e.g. "-extension", "GLX").
  explicit VirtualDisplay(const std::vector<std::string>& server_options = {});
  ~VirtualDisplay();  // ends the server the polite way, so that it removes its socket and lock
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& Name() const { return name_; }  // ":N"
  // Ends the server now: its clients lose their connection.
  void End();

 private:
  std::unique_ptr<Subprocess> server_;
  std::string name_;
};

}  // namespace quadrop::e2e
