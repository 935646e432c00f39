#!/usr/bin/env python3
"""Serves the page build (build/web) for a browser: index.html, kestrel.js, .wasm and .data,
each sent Brotli-compressed where the build made a .br beside it and the browser takes br.

    serve.py build/web [--host 127.0.0.1] [--port 8080]

Only the page's own files are served; anything else is 404. The default address is this
machine only; --host 0.0.0.0 lets a phone on the same network in.
"""

import argparse
import functools
import http.server
import pathlib
import sys

FILES = {
    "/": ("index.html", "text/html; charset=utf-8"),
    "/index.html": ("index.html", "text/html; charset=utf-8"),
    "/kestrel.js": ("kestrel.js", "text/javascript; charset=utf-8"),
    "/kestrel.wasm": ("kestrel.wasm", "application/wasm"),
    "/kestrel.data": ("kestrel.data", "application/octet-stream"),
}


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "kestrel-page"

    def __init__(self, *args, root, quiet, **kwargs):
        self.root = root
        self.quiet = quiet
        super().__init__(*args, **kwargs)

    def do_HEAD(self):
        self.send_page(body=False)

    def do_GET(self):
        self.send_page(body=True)

    def send_page(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        entry = FILES.get(path)
        if entry is None:
            self.send_error(404)
            return
        name, content_type = entry
        file = self.root / name
        encoding = None
        accepts = self.headers.get("Accept-Encoding", "")
        if "br" in [part.split(";")[0].strip() for part in accepts.split(",")] and (self.root / (name + ".br")).is_file():
            file = self.root / (name + ".br")
            encoding = "br"
        try:
            data = file.read_bytes()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not (args.root / "index.html").is_file():
        print(f"serve: {args.root} has no index.html; run `make web` first", file=sys.stderr)
        return 1
    handler = functools.partial(PageHandler, root=args.root.resolve(), quiet=args.quiet)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    shown = "127.0.0.1" if args.host in ("0.0.0.0", "") else args.host
    print(f"serving {args.root} on http://{shown}:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
