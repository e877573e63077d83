# Every library comes from Debian's packages (see scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Only to quiet the messages ALSA writes to standard error when there is no sound card.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm REQUIRED)
# Bullet's own config file has broken paths on Debian: use CMake's module.
find_package(Bullet REQUIRED MODULE)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

add_library(railshot_bullet INTERFACE)
target_include_directories(railshot_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(railshot_bullet INTERFACE ${BULLET_LIBRARIES})
