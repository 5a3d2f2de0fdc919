#include "fontconfig_file.h"

namespace quadrop::e2e {

std::string FontconfigHiding(const std::vector<std::string>& hidden_globs) {
  // A rejected font is left out wherever it is found, fonts the program adds itself included.
  std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
      "<fontconfig>\n"
      "  <include>/etc/fonts/fonts.conf</include>\n"
      "  <selectfont>\n"
      "    <rejectfont>\n";
  for (const std::string& glob : hidden_globs)
    text += "      <glob>" + glob + "</glob>\n";
  text +=
      "    </rejectfont>\n"
      "  </selectfont>\n"
      "</fontconfig>\n";
  return text;
}

}  // namespace quadrop::e2e
