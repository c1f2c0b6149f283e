#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser build: serve.py FOLDER [PORT].

Prints the address on its first line (PORT 0 or none: a free port) and serves until ended.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"http://127.0.0.1:{server.server_address[1]}/lumarel.html", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
