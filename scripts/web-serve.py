#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 only, as any static server would.

usage: web-serve.py DIR [--port N] [--reports DIR] [--port-file FILE] [--also PREFIX=DIR]

A file with a .gz copy beside it (make web writes them) is sent compressed to a browser
that takes gzip. The port (0: any free one) is written to --port-file once it listens.

Test runs (--reports): a page opened with ?report=NAME posts what the game printed to
/report, and it is written to REPORTS/NAME.json; POST /offline makes the server refuse
every file from then on, as a machine without network would (the page must then come
from its service worker). Files asked for while offline and files not found are listed in
REPORTS/server.json. --also /replays/=DIR serves DIR's files under /replays/.
"""
import argparse
import functools
import http.server
import json
import os
import re
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }
    reports = None
    also = {}
    offline = False
    refused = []
    missing = []
    lock = threading.Lock()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        for prefix, folder in self.also.items():
            if clean.startswith(prefix):
                name = os.path.basename(clean[len(prefix):])
                return os.path.join(folder, name) if name else folder
        return super().translate_path(path)

    def note(self, where):
        with self.lock:
            where.append(self.path)
            self.write_server_report()

    @classmethod
    def write_server_report(cls):
        if cls.reports is None:
            return
        path = os.path.join(cls.reports, "server.json")
        with open(path + ".part", "w", encoding="utf-8") as out:
            json.dump({"refusedOffline": cls.refused, "notFound": cls.missing}, out)
        os.replace(path + ".part", path)

    def send_head(self):
        if Handler.offline:
            self.note(Handler.refused)
            self.send_error(503, "offline")
            return None
        path = self.translate_path(self.path)
        if not os.path.isfile(path) and not os.path.isdir(path):
            self.note(Handler.missing)
            self.send_error(404)
            return None
        packed = path + ".gz"
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(packed):
            with open(packed, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command == "GET":
                self.wfile.write(body)
            return None
        return super().send_head()

    def do_POST(self):
        if self.reports is None:
            self.send_error(404)
            return
        if self.path == "/offline":
            Handler.offline = True
            self.send_response(204)
            self.end_headers()
            return
        if self.path != "/report":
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
        part = "{}.{}.part".format(path, threading.get_ident())
        with open(part, "w", encoding="utf-8") as out:
            json.dump(report, out)
        os.replace(part, path)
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
    parser.add_argument("--also", action="append", default=[], metavar="PREFIX=DIR")
    options = parser.parse_args()
    Handler.reports = options.reports
    for mount in options.also:
        prefix, _, folder = mount.partition("=")
        if not prefix.startswith("/") or not prefix.endswith("/") or not os.path.isdir(folder):
            sys.exit("web-serve: --also wants /PREFIX/=DIR with an existing DIR, not " + mount)
        Handler.also[prefix] = os.path.realpath(folder)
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
