#!/usr/bin/env python3
"""Serves a folder (the browser build) over http or https with the types the page needs.

Usage: web_server.py DIR [--host ADDR] [--port N] [--https CERT KEY] [--port-file FILE]
Port 0 takes a free port; --port-file writes the port taken (for the tests)."""
import argparse
import functools
import http.server
import signal
import ssl
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # The service worker decides what is kept; the browser's own cache stays out of it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def stop(*_):
    raise KeyboardInterrupt


def main():
    p = argparse.ArgumentParser()
    p.add_argument("dir")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--https", nargs=2, metavar=("CERT", "KEY"))
    p.add_argument("--port-file")
    p.add_argument("--quiet", action="store_true")
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer(
        (a.host, a.port), functools.partial(Handler, directory=a.dir))
    server.verbose = not a.quiet
    if a.https:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(a.https[0], a.https[1])
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
    if a.port_file:
        with open(a.port_file, "w") as f:
            f.write(str(server.server_address[1]))
    sys.stdout.flush()
    # Stopped by Ctrl-C or by a plain kill alike: the socket closes and the exit status is 0.
    signal.signal(signal.SIGTERM, stop)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
