#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform_testing {

// Mesa unloads its driver when the last GL display goes, but the small allocations the driver keeps for the
// process's life stay: with the driver's data unmapped nothing points at them any more, the leak checker reports
// them, and with the driver gone it cannot even name it in their stacks (so no suppression matches). Keeping the
// loaded driver modules mapped until exit keeps those allocations reachable, and the leak check meaningful.
inline void KeepGlDriverLoaded() {
  std::vector<std::string> modules;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("_dri.so") != std::string_view::npos || name.find("EGL_mesa") != std::string_view::npos ||
            name.find("GLX_mesa") != std::string_view::npos) {
          static_cast<std::vector<std::string>*>(found)->emplace_back(name);
        }
        return 0;
      },
      &modules);
  // Each handle is a reference kept on purpose; RTLD_NODELETE keeps the module even past a final dlclose.
  for (const std::string& module : modules) dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace platform_testing
