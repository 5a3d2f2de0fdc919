#pragma once

#include <string>
#include <string_view>

namespace quadrop {

// What a browser is given for a web address. An address written without a scheme, the way a
// page is usually named ("norvik.example.org"), is a web page: it gets "https://" in front, as
// the desktop's shell would do. An address that names its scheme is left as it is.
inline std::string BrowserUrl(std::string_view address) {
  if (address.find("://") != std::string_view::npos) return std::string(address);
  return "https://" + std::string(address);
}

}  // namespace quadrop
