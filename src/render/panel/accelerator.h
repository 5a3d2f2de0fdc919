#pragma once

#include <string>
#include <string_view>

namespace quadrop {

// A button caption with its "&" marker taken out: "&START" shows "START" with the S underlined
// and answers Alt+S. "&&" stands for a plain "&".
struct AcceleratedCaption {
  std::string Text;
  int UnderlinedIndex = -1;  // byte index into Text of the underlined character; -1: none
  int UnderlinedLength = 0;  // its length in bytes (UTF-8)
  char Key = 0;              // the accelerator as an upper-case ASCII letter or digit; 0: none
};

AcceleratedCaption ParseAccelerator(std::string_view caption);

}  // namespace quadrop
