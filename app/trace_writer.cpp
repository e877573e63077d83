#include "app/trace_writer.h"

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "engine/runtime/engine.h"
#include "engine/services/quoted_input.h"

namespace app {

TraceWriter::TraceWriter(const std::string& path) {
  if (path == "-") {
    out_ = &std::cout;
    return;
  }
  file_ = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*file_) throw std::runtime_error("cannot write the trace file " + engine::QuotedInput(path));
  out_ = file_.get();
}

TraceWriter::TraceWriter(std::ostream& out) : out_(&out) {}

void TraceWriter::Write(std::string_view event, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line;
  const bool running = engine::Engine::HasCurrent();
  // Microseconds are plenty and keep the sums of float frame deltas readable.
  const double t = running ? engine::Engine::Current().Clock().gameTime : 0.0;
  line["t"] = std::round(t * 1e6) / 1e6;
  line["frame"] = running ? engine::Engine::Current().Clock().frame : 0;
  line["event"] = event;
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // Text that is not UTF-8 (a file name from the disk, say) is written with replacement characters rather than
  // throwing from inside whatever the game was doing.
  *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace app
