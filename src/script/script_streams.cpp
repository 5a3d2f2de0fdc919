/*
 * Adapts iostreams to the script layer's byte source and text sink, and runs a whole script
 * through adapters that live only for the call.
 */
#include "script/script_streams.h"

#include <istream>
#include <ostream>
#include <streambuf>

#include "script/script_run.h"

namespace quadrop {

int StreamSource::NextByte() {
  std::streambuf* in = in_.rdbuf();
  if (in == nullptr || !in_.good()) return -1;
  // Reading the buffer directly leaves the stream's state untouched, so the end is recorded by
  // hand and later calls return -1 at the good() test.
  const int c = in->sbumpc();
  if (c == std::char_traits<char>::eof()) {
    in_.setstate(std::ios::eofbit);
    return -1;
  }
  return c;
}

void StreamSink::Write(std::string_view text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void StreamSink::Flush() {
  out_.flush();
}

int RunScript(std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptOptions& options) {
  StreamSource source(script);
  StreamSink out_sink(out);
  StreamSink err_sink(err);
  return RunScript(source, out_sink, err_sink, options);
}

}  // namespace quadrop
