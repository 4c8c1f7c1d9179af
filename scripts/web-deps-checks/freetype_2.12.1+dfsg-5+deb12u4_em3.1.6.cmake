# freetype 2.12.1+dfsg-5+deb12u4 under emscripten 3.1.6: what its configure checks found (scripts/web-deps).
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
