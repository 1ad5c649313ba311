#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 (loopback only) for the browser build.

Usage: serve.py DIR PORT

Every answer says no-cache, so a reload after a rebuild gets the new files
(the browser still revalidates instead of fetching them whole each time).
PORT 0 takes a free port; the first line printed names the address.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html",
        ".json": "application/json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: errors still go to stderr
        if args and str(args[1] if len(args) > 1 else "").startswith(("4", "5")):
            super().log_message(format, *args)


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        print("usage: serve.py DIR PORT", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=sys.argv[1])
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
    except OSError as e:
        print(f"serve.py: cannot listen on 127.0.0.1:{sys.argv[2]}: {e.strerror}", file=sys.stderr)
        return 1
    print(f"serving {sys.argv[1]} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
