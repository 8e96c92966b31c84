#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 only.

usage: web-serve.py DIR [--port N] [--reports DIR] [--port-file FILE]

With --reports, a page opened with ?report=NAME posts what the game printed to
/report, and it is written to REPORTS/NAME.json (the test run reads them). The
port (0: any free one) is written to --port-file once the server listens.
"""
import argparse
import functools
import http.server
import json
import os
import re
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }
    reports = None

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_POST(self):
        if self.path != "/report" or self.reports is None:
            self.send_error(404)
            return
        length = int(self.headers.get("Content-Length", "0"))
        if length <= 0 or length > 64 * 1024 * 1024:
            self.send_error(413)
            return
        try:
            report = json.loads(self.rfile.read(length))
        except ValueError:
            self.send_error(400)
            return
        name = str(report.get("name", ""))
        if not re.fullmatch(r"[a-z0-9-]{1,40}", name):
            self.send_error(400)
            return
        path = os.path.join(self.reports, name + ".json")
        with open(path + ".part", "w", encoding="utf-8") as out:
            json.dump(report, out)
        os.replace(path + ".part", path)
        self.send_response(204)
        self.end_headers()

    def log_message(self, format, *args):  # quiet: the test prints what matters
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--reports")
    parser.add_argument("--port-file")
    options = parser.parse_args()
    Handler.reports = options.reports
    handler = functools.partial(Handler, directory=options.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    port = server.server_address[1]
    if options.port_file:
        with open(options.port_file + ".part", "w") as out:
            out.write(str(port))
        os.replace(options.port_file + ".part", options.port_file)
    else:
        print(f"serving {options.dir} on http://127.0.0.1:{port}/volley.html", file=sys.stderr)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
