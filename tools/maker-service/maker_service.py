#!/usr/bin/env python3
"""The maker's web service for development and tests.

Answers the app's cross-promotion requests under /app/api/ from a folder of
fixtures, read afresh at every request so a test changes an answer by
rewriting a file:

  bannercollection/?schema=S          -> bannercollection.xml
  banner/?app_id=A&market=M&banner_id=B -> banner/B.xml (else success="false")
  available_schemas/?market=M         -> available_schemas.xml
  installed_apps/ (POST, form)        -> "ok"; the form is recorded
  pictures/NAME                       -> pictures/NAME

"{base}" in a document becomes the service's own address, so pictures are
fetched from it. Every request is appended to the record file as one JSON
line: {"method", "path", "query", "form"}.

modes.json in the fixtures folder, when present, makes answers hostile: an
object from a path prefix (after /app/api/) to a mode:
  "fail"          500 and no body
  "garbage"       200 with bytes that are no document and no picture
  "truncate"      a picture cut to its first half (the announced length is
                  the cut one, so the transfer itself succeeds)
  "slow:SECONDS"  the answer after that long
  "redirect:URL"  302 to URL ("{base}" allowed)
  "refuse"        the connection closed without an answer
The longest matching prefix wins.
"""
import argparse
import json
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

API = "/app/api/"


class MakerService(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, fixtures, record):
        super().__init__(address, Handler)
        self.fixtures = os.path.abspath(fixtures)
        self.record = record
        self.record_lock = threading.Lock()

    def base(self):
        host, port = self.server_address[:2]
        return "http://%s:%d%s" % (host, port, API)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # quiet: the record file says what came
        pass

    def do_GET(self):
        self.handle_request(None)

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(min(length, 1 << 20)).decode("utf-8", "replace")
        self.handle_request(urllib.parse.parse_qs(body, keep_blank_values=True))

    def handle_request(self, form):
        parsed = urllib.parse.urlsplit(self.path)
        query = {k: v[0] for k, v in urllib.parse.parse_qs(parsed.query, keep_blank_values=True).items()}
        self.write_record(parsed.path, query, form)
        if not parsed.path.startswith(API):
            return self.answer(404, b"not here", "text/plain")
        route = parsed.path[len(API):]
        mode = self.mode_for(route)
        if mode.startswith("slow:"):
            time.sleep(float(mode[5:]))
            mode = ""
        if mode == "refuse":
            self.close_connection = True
            return
        if mode == "fail":
            return self.answer(500, b"", "text/plain")
        if mode.startswith("redirect:"):
            self.send_response(302)
            self.send_header("Location", mode[9:].replace("{base}", self.server.base()))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if mode == "garbage":
            return self.answer(200, b"\x00\xffnot<a document<<\x01", "text/xml")
        body, kind = self.fixture_for(route, query, form)
        if body is None:
            return self.answer(404, b"no such fixture", "text/plain")
        if mode == "truncate":
            body = body[: len(body) // 2]
        self.answer(200, body, kind)

    def fixture_for(self, route, query, form):
        if route == "bannercollection/":
            return self.document("bannercollection.xml")
        if route == "banner/":
            name = query.get("banner_id", "")
            found = self.document(os.path.join("banner", name + ".xml")) if is_plain_name(name) else (None, "")
            return found if found[0] is not None else (b'<root success="false"/>', "text/xml")
        if route == "available_schemas/":
            return self.document("available_schemas.xml")
        if route == "installed_apps/" and form is not None:
            return b"ok", "text/plain"
        if route.startswith("pictures/") and is_plain_name(route[9:], dots=True):
            data = read(os.path.join(self.server.fixtures, "pictures", route[9:]))
            return data, "image/png"
        return None, ""

    def document(self, relative):
        data = read(os.path.join(self.server.fixtures, relative))
        if data is None:
            return None, ""
        return data.replace(b"{base}", self.server.base().encode()), "text/xml; charset=utf-8"

    def mode_for(self, route):
        try:
            with open(os.path.join(self.server.fixtures, "modes.json"), encoding="utf-8") as f:
                modes = json.load(f)
        except (OSError, ValueError):
            return ""
        if not isinstance(modes, dict):
            return ""
        matching = [prefix for prefix in modes if route.startswith(prefix)]
        return str(modes[max(matching, key=len)]) if matching else ""

    def write_record(self, path, query, form):
        if not self.server.record:
            return
        line = json.dumps({"method": self.command, "path": path, "query": query,
                           "form": {k: v[0] for k, v in (form or {}).items()}})
        with self.server.record_lock, open(self.server.record, "a", encoding="utf-8") as f:
            f.write(line + "\n")

    def answer(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def is_plain_name(name, dots=False):
    allowed = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_" + ("." if dots else ""))
    return 0 < len(name) <= 80 and set(name) <= allowed and not name.startswith(".")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765, help="0 picks a free port")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--fixtures", default=os.path.join(here, "fixtures"))
    parser.add_argument("--record", default="", help="file to append every request to")
    parser.add_argument("--port-file", default="", help="file to write the port to once listening")
    args = parser.parse_args()
    server = MakerService((args.host, args.port), args.fixtures, args.record)
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write(str(server.server_address[1]))
        os.replace(tmp, args.port_file)
    print("maker service at %s (fixtures %s)" % (server.base(), server.fixtures), file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
