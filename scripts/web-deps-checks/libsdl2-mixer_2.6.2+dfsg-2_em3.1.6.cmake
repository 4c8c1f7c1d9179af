# libsdl2-mixer 2.6.2+dfsg-2 under emscripten 3.1.6: what its configure checks found (scripts/web-deps).
set(HAVE_FORK "1" CACHE INTERNAL "")
