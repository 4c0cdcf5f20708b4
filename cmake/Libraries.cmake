# Every outside library the build uses, found when the build is configured. A missing one stops
# the configuration with one message that names the Debian package bringing it, instead of a
# compile or link step that fails later. tools/packages.sh installs all of them.
# Included from the root before any target is made; the imported targets are global.

# cd_missing(<what> <Debian package>...): stops the configuration.
function(cd_missing what)
  list(JOIN ARGN " " packages)
  message(FATAL_ERROR "${what} was not found: install the Debian package(s) ${packages} "
    "(\"apt-get install ${packages}\", or tools/packages.sh build for every package the build needs)")
endfunction()

find_package(PkgConfig QUIET)
if(NOT PkgConfig_FOUND)
  cd_missing("pkg-config" pkg-config)
endif()

# cd_require_modules(<name> <Debian package> <pkg-config module>...): PkgConfig::CD_<name>.
function(cd_require_modules name package)
  pkg_check_modules(CD_${name} QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  if(NOT CD_${name}_FOUND)
    list(JOIN ARGN ", " modules)
    cd_missing("The library ${modules}" ${package})
  endif()
endfunction()

cd_require_modules(PNG libpng-dev libpng)
cd_require_modules(JPEG libjpeg62-turbo-dev libjpeg)
cd_require_modules(ZLIB zlib1g-dev zlib)
cd_require_modules(TINYXML libtinyxml-dev tinyxml)
cd_require_modules(LUA52 liblua5.2-dev lua5.2)
cd_require_modules(LUABIND libluabind-dev luabind)
cd_require_modules(OGG libogg-dev ogg)
cd_require_modules(THEORA libtheora-dev theora theoradec)
cd_require_modules(OPENAL libopenal-dev openal)
cd_require_modules(SNDFILE libsndfile1-dev sndfile)
cd_require_modules(KISSFFT libkissfft-dev kissfft-float)
# The asset generator's own: it draws, renders text and encodes the sounds and the film.
cd_require_modules(CAIRO libcairo2-dev cairo)
cd_require_modules(FREETYPE libfreetype-dev freetype2)
cd_require_modules(VORBIS libvorbis-dev vorbis vorbisenc)

# Those with CMake's own find modules, which the folders use by their targets.
find_package(SDL2 QUIET)
if(NOT SDL2_FOUND)
  cd_missing("SDL2" libsdl2-dev)
endif()
find_package(X11 QUIET)
if(NOT X11_FOUND)
  cd_missing("Xlib" libx11-dev)
endif()
find_package(OpenGL QUIET)
if(NOT OPENGL_FOUND)
  cd_missing("OpenGL" libgl-dev)
endif()
find_package(JPEG QUIET)
if(NOT JPEG_FOUND)
  cd_missing("libjpeg" libjpeg62-turbo-dev)
endif()
if(CD_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    cd_missing("GoogleTest" libgtest-dev libgmock-dev)
  endif()
endif()
