# libsdl2-ttf 2.20.1+dfsg-2 under emscripten 3.1.6: what its configure checks found (scripts/web-deps).
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
