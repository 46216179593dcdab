#!/usr/bin/env python3
"""Local content server for tests and the demo: serves the primary tree (cradlezip/StoryFiles/...)
and the fallback tree (StoryFiles/...) of a pack folder on 127.0.0.1 only. Python standard library.

Usage: content_server.py [--port N] [--packs DIR] [--big-mb N] [--parent PID] [--rate BYTES]
                         [--help-record FILE] [--help-answer ok|500|drop]
  --port 0 (default) picks a free port; the line "PORT <n>" is printed once the server listens.
  --packs DIR is served; when it holds no trees yet, make_content_packs.py fills it first.
  --parent PID: the server stops once that process is gone (a test runner killed by a time-out
  leaves no server behind).
  --rate BYTES: bodies are sent at most this many bytes a second (in 64 KiB slices), as a slow
  network would; 0 (default) sends at full speed.
  --help-record FILE: each help request (POST /settings_feedback.php) is appended to FILE as one
  JSON line {"query": ..., "contentType": ..., "form": {decoded pairs}}; --help-answer makes it
  answer 200 (ok, the default), 500, or drop the connection without an answer.
Special answers, whatever the tree holds: "cutshort$NX.zip" announces its whole length, sends
half and closes; "status500$NX.zip" answers 500; "oversize$NX.zip" announces 8 GiB and sends
nothing; "trickle$NX.zip" announces its whole length and sends one byte every half second.
Anything not in the tree is a 404.

Beside the packs, for the app's other network paths:
  /generate_204                      the connectivity answer (204, also to HEAD)
  /terms_of_service.php, /privacypolicy.php   the two legal pages (HTML)
  /remote-config.json                the remote configuration document (the red layout)
  /remote-config/<variant>.json      a variant: "purple" (the purple content screen),
                                     "bigButtons" (that and the board of big buttons only), "deep"
                                     (nested 100,000 deep, which the app refuses)
  the promotion feeds                the version files, lists and icons of the three promotion
                                     lists at the root, and hostile sets under hostile/<case>/
                                     (tools/promo_feeds.py)
"""
import argparse
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_content_packs  # noqa: E402
import promo_feeds  # noqa: E402


LEGAL_PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{title}</title></head>
<body style="font-family: sans-serif; max-width: 40em; margin: 2em auto; color: #264653">
<h1>{title}</h1>
<p>This is the sample {what} of the story app, served by the local content server.</p>
</body></html>
"""

# The remote keys the app reads (RemoteConfigFirebase), per variant.
REMOTE_CONFIG = {
    "red": {"storySelectionScene": "red", "red_selectionscreen_iOS": "mixButtons_red",
            "showAds_GP": True, "category_top_pannel_ios": True},
    "purple": {"storySelectionScene": "purple", "red_selectionscreen_iOS": "mixButtons_red",
               "showAds_GP": True, "category_top_pannel_ios": True},
    "bigButtons": {"storySelectionScene": "purple", "red_selectionscreen_iOS": "allBigbuttons_red",
                   "showAds_GP": True, "category_top_pannel_ios": True},
}
DEEP_LEVELS = 100000


def extra_answer(rel):
    """(status, body, content type) for the paths beside the pack trees, else None."""
    if rel == "generate_204":
        return 204, b"", "text/plain"
    if rel == "terms_of_service.php":
        return 200, LEGAL_PAGE.format(title="Terms of Service", what="terms").encode(), "text/html"
    if rel == "privacypolicy.php":
        return 200, LEGAL_PAGE.format(title="Privacy Policy", what="privacy policy").encode(), \
            "text/html"
    if rel == "remote-config.json":
        return 200, json.dumps(REMOTE_CONFIG["red"]).encode(), "application/json"
    if rel.startswith("remote-config/") and rel.endswith(".json"):
        variant = rel[len("remote-config/"):-len(".json")]
        if variant == "deep":
            body = '{"storySelectionScene": ' + "[" * DEEP_LEVELS + "]" * DEEP_LEVELS + "}"
            return 200, body.encode(), "application/json"
        if variant in REMOTE_CONFIG:
            return 200, json.dumps(REMOTE_CONFIG[variant]).encode(), "application/json"
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    rate = 0  # bytes a second; 0: no limit
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # keep test output quiet
        pass

    def do_HEAD(self):
        rel = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
        extra = extra_answer(rel)
        status = extra[0] if extra else 404
        self.send_response(status)
        self.send_header("Content-Length", "0")
        # One connection per probe: a help request that follows gets a connection of its own
        # (a request on a reused connection that the server drops would be sent twice).
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True

    help_record = ""
    help_answer = "ok"

    def do_POST(self):
        split = urllib.parse.urlsplit(self.path)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if 0 < length <= 1 << 20 else b""
        if split.path != "/settings_feedback.php":
            return self.answer(404, b"not found")
        form = urllib.parse.parse_qs(body.decode("utf-8", "replace"), keep_blank_values=True)
        if self.help_record:
            line = {"query": split.query, "contentType": self.headers.get("Content-Type", ""),
                    "form": {k: v[0] if len(v) == 1 else v for k, v in form.items()}}
            with open(self.help_record, "a", encoding="utf-8") as f:
                f.write(json.dumps(line, ensure_ascii=False, sort_keys=True) + "\n")
        if self.help_answer == "drop":
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if self.help_answer == "500":
            return self.answer(500, b"server error")
        self.answer(200, b"ok")

    def do_GET(self):
        rel = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
        feed = promo_feeds.feed_answer(rel, self.server.server_address[1])
        if feed:
            return self.answer(*feed)
        extra = extra_answer(rel)
        if extra:
            return self.answer(*extra)
        parts = rel.split("/")
        if not rel or any(p in ("", ".", "..") or "\\" in p for p in parts):
            return self.answer(404, b"not found")
        name = parts[-1]
        if name == make_content_packs.STATUS_500 + ".zip":
            return self.answer(500, b"server error")
        if name == make_content_packs.OVERSIZE + ".zip":
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(8 << 30))
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            return
        path = os.path.join(self.root, *parts)
        real = os.path.realpath(path)
        if not real.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(real):
            return self.answer(404, b"not found")
        with open(real, "rb") as f:
            data = f.read()
        if name == make_content_packs.TRICKLE + ".zip":
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                for i in range(len(data)):
                    self.wfile.write(data[i:i + 1])
                    self.wfile.flush()
                    time.sleep(0.5)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return
        if name == make_content_packs.CUT_SHORT + ".zip":
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        self.answer(200, data, "application/zip")

    def answer(self, status, body, ctype="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.rate <= 0:
            self.wfile.write(body)
            return
        start = time.monotonic()
        step = 64 * 1024
        for at in range(0, len(body), step):
            due = start + at / self.rate
            wait = due - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            self.wfile.write(body[at:at + step])


def watch_parent(pid, server):
    """Stops the server once the process pid no longer exists."""
    while True:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            server.shutdown()
            return
        except PermissionError:
            pass
        time.sleep(0.5)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--packs", default=os.path.join(os.getcwd(), "content-packs"))
    ap.add_argument("--big-mb", type=int, default=0)
    ap.add_argument("--parent", type=int, default=0)
    ap.add_argument("--rate", type=int, default=0)
    ap.add_argument("--help-record", default="")
    ap.add_argument("--help-answer", choices=("ok", "500", "drop"), default="ok")
    a = ap.parse_args()
    Handler.rate = max(0, a.rate)
    Handler.help_record = a.help_record
    Handler.help_answer = a.help_answer
    if not os.path.isdir(os.path.join(a.packs, "StoryFiles")):
        make_content_packs.make(a.packs, a.big_mb)
    Handler.root = a.packs
    promo_feeds.prepare()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), Handler)
    server.daemon_threads = True
    if a.parent > 0:
        threading.Thread(target=watch_parent, args=(a.parent, server), daemon=True).start()
    print(f"PORT {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
