# The browser build (configured with emcmake by `scripts/build --web`): the same game library
# over the libraries that scripts/web-deps builds, linked into popstack.html/.js/.wasm/.data.
# POPSTACK_WEB_DEPS is that script's prefix.
set(POPSTACK_WEB_DEPS "" CACHE PATH "Prefix of the browser build's libraries (scripts/web-deps)")
if(NOT IS_DIRECTORY "${POPSTACK_WEB_DEPS}/lib")
  message(FATAL_ERROR "POPSTACK_WEB_DEPS must name the prefix scripts/web-deps printed")
endif()

# The header-only libraries come from the system's own headers, seen through a folder of
# their own so that no other host header reaches the compiler.
set(POPSTACK_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${POPSTACK_WEB_HEADERS})
foreach(dir fmt glm nlohmann)
  if(NOT EXISTS ${POPSTACK_WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${POPSTACK_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

file(GLOB_RECURSE POPSTACK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
# The curl transfers give way to the browser's fetch (platform/web/FetchWebRequest.cpp); both
# share services/WebRequestCommon.cpp.
list(FILTER POPSTACK_SOURCES EXCLUDE REGEX ".*/src/app/main\\.cpp$|.*/services/WebRequest\\.cpp$")

file(GLOB_RECURSE POPSTACK_CONTENT_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/content/*.cpp ${CMAKE_SOURCE_DIR}/src/content/*.h
  ${CMAKE_SOURCE_DIR}/src/platform/style/*.h)
list(SORT POPSTACK_CONTENT_FILES)
set(POPSTACK_FINGERPRINT_H ${CMAKE_BINARY_DIR}/generated/content/ContentFingerprint.h)
add_custom_command(OUTPUT ${POPSTACK_FINGERPRINT_H}
  COMMAND ${CMAKE_COMMAND} -DOUT=${POPSTACK_FINGERPRINT_H} "-DSALT=web-${CMAKE_BUILD_TYPE}"
          "-DFILES=${POPSTACK_CONTENT_FILES}" -P ${CMAKE_SOURCE_DIR}/scripts/content_fingerprint.cmake
  DEPENDS ${POPSTACK_CONTENT_FILES} ${CMAKE_SOURCE_DIR}/scripts/content_fingerprint.cmake VERBATIM)

# Exceptions are part of the game (a failing handler is logged and the frame goes on).
# SDL is the one scripts/web-deps built (not emscripten's own); coroutines are std::experimental
# underneath (src/platform/web/compat/coroutine).
set(POPSTACK_WEB_FLAGS -fexceptions -sUSE_SDL=0)
add_library(popstack_lib STATIC ${POPSTACK_SOURCES} ${POPSTACK_FINGERPRINT_H})
target_include_directories(popstack_lib PUBLIC ${CMAKE_SOURCE_DIR}/src)
# Where the browser build's standard library is behind C++20 (see the files there).
target_include_directories(popstack_lib SYSTEM BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
target_include_directories(popstack_lib SYSTEM PUBLIC ${POPSTACK_WEB_DEPS}/include
  ${POPSTACK_WEB_DEPS}/include/SDL2 ${POPSTACK_WEB_HEADERS})
target_include_directories(popstack_lib PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_compile_options(popstack_lib PUBLIC ${POPSTACK_WEB_FLAGS})
target_compile_options(popstack_lib PRIVATE ${POPSTACK_WARNINGS} -Wno-deprecated-experimental-coroutine)
target_compile_definitions(popstack_lib PUBLIC FMT_HEADER_ONLY POPSTACK_VERSION="${PROJECT_VERSION}")

set(lib ${POPSTACK_WEB_DEPS}/lib)
add_executable(popstack src/app/main.cpp)
set_target_properties(popstack PROPERTIES SUFFIX ".html")
target_compile_options(popstack PRIVATE ${POPSTACK_WARNINGS})
target_link_libraries(popstack PRIVATE popstack_lib ${lib}/libSDL2_ttf.a ${lib}/libSDL2_image.a
  ${lib}/libSDL2_mixer.a ${lib}/libfreetype.a ${lib}/libSDL2.a ${lib}/libsqlite3.a ${lib}/libcurl.a)
set(web ${CMAKE_SOURCE_DIR}/web)
set(fonts /usr/share/fonts/truetype/dejavu)
# Scripted play hands the page back to the browser between two of its frames (emscripten's
# Asyncify). Only the calls on the way from main to that yield are made resumable, so the rest
# of the game runs and loads as plain WebAssembly: main and RunGame, the dynCall and invoke
# thunks (and their 64-bit wrappers) that calls which may throw go through, the script runner
# and every script command and
# expectation (their names hold ScriptRunner; ScriptRunner::Frames holds the waits). Nothing
# else may wait: a frame never does in the browser.
# RunGame also waits once, for the launch screen to be shown before the stores open
# (popstack_after_next_paint in web/page_library.js).
set(POPSTACK_WEB_ASYNCIFY -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_ONLY=['main','RunGame*','*dynCall_*','*invoke_*','*ScriptRunner*','WebPage::AfterNextPaint*']"
  "-sASYNCIFY_IMPORTS=['popstack_after_next_paint']")
# Both pages of the build link alike: the game's files (and its scripted play) are the only
# difference.
set(POPSTACK_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sFETCH=1 -sMINIFY_HTML=0
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['popstack_sdl_deps']" --js-library ${web}/page_library.js
  --shell-file ${web}/shell.html)
target_link_options(popstack PRIVATE ${POPSTACK_WEB_FLAGS} ${POPSTACK_WEB_LINK} ${POPSTACK_WEB_ASYNCIFY}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET popstack APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/page_library.js)

# The page's other files: the manifest, the icon, the service worker.
foreach(f manifest.webmanifest icon.svg sw.js)
  configure_file(${web}/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()

# The floor of the first-frame benchmark: a bare SDL2 page that presents one frame, built
# with the same page and flags as the game (bench/web_first_frame.mjs).
add_executable(bench_bare_page ${CMAKE_SOURCE_DIR}/bench/floor/bare_window.cpp)
set_target_properties(bench_bare_page PROPERTIES SUFFIX ".html")
target_include_directories(bench_bare_page SYSTEM PRIVATE ${POPSTACK_WEB_DEPS}/include/SDL2)
target_compile_options(bench_bare_page PRIVATE ${POPSTACK_WEB_FLAGS})
target_link_libraries(bench_bare_page PRIVATE ${lib}/libSDL2.a)
target_link_options(bench_bare_page PRIVATE ${POPSTACK_WEB_FLAGS} ${POPSTACK_WEB_LINK})
set_property(TARGET bench_bare_page APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/page_library.js)
