# Every dependency is a Debian package; scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)            # SDL2::SDL2
find_package(SDL2_image REQUIRED CONFIG)      # SDL2_image::SDL2_image
find_package(SDL2_ttf REQUIRED CONFIG)        # SDL2_ttf::SDL2_ttf
find_package(SDL2_mixer REQUIRED CONFIG)      # SDL2_mixer::SDL2_mixer
find_package(box2d 2.4 REQUIRED CONFIG)       # box2d::box2d
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)                   # CURL::libcurl
find_package(OpenSSL REQUIRED)                # tests make their certificates with it
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp) # PkgConfig::WEBP, atlas pages
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib) # PkgConfig::HTTPLIB, tests
