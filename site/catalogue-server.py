#!/usr/bin/env python3
"""A local catalogue site for Tactivane, on 127.0.0.1 only (Python 3 standard library).

Serving:
    python3 site/catalogue-server.py --folder DIR [--port P]
prints "serving http://127.0.0.1:PORT" as its first line (--port 0 picks a free port) and serves
until Ctrl-C or SIGTERM:
    GET /api/public/onda-presets   the catalogue list, {"presets": [...]}, absolute URLs on this root,
                                   each pack's "sha256" when known
    GET /packs/F, /images/F, /previews/F   files of those folders of DIR, with Content-Length
    GET /plugin/presets            an HTML page listing the sounds with their pack links

The folder holds catalogue.json (a list of items: id, name, author, description, tags, pack,
image, preview, previews [{label, wav}], rating, packAt; file names relative to DIR), and the
folders packs/, images/ and previews/.

Demo content, the sounds delivered with the application (the build's bin/Sons):
    python3 site/catalogue-server.py --folder DIR --demo SONS
adds every SONS/NAME.ovakpack with its preview NAME_take1_preview.wav and the description and
tags of its NAME.pmeta (author "Tactivane"), as --add does, and exits. The entries carry the
delivered packs themselves, so a player who has them installs nothing again.

Adding a sound:
    python3 site/catalogue-server.py --folder DIR --add PACK --name N [--author A]
        [--description D] [--tags T] [--image F] [--preview WAV]
copies the files in, adds the entry or replaces the one of the same name (packAt = the pack's
MD5, sha256 = its SHA-256) and exits. An entry of the same name by another author is replaced
only with --replace.

The admin side, off unless the server is started with --admin-password-file F (the password is
the file's first line): every request carries the header X-Admin-Password, answered 401 when it
is wrong or missing and 403 when publishing is off:
    PUT /api/admin/files/KIND/NAME   stores a pack, cover or preview (KIND packs, images, previews)
    POST /api/admin/publish          {"name", "pack", "image", "previews": [{label, wav}],
                                      "author", "description", "tags", "rating" (0..5 stars)}
                                      (file names as stored)
                                     adds or replaces the entry; answers {"ok", "updated", "packAt"}
                                     With "sha256" (the pack's, in hex) a stored pack of other bytes
                                     is answered 400.
                                     An entry of that name by another author is replaced only when
                                     the request says "replace": true; else the answer is 409
                                     {"error", "author"} (the author online).

Every GET is appended to DIR/requests.log (method, path, User-Agent; tab-separated).

For tests, DIR/faults.json (read at every request) maps a path to a reply that replaces the
normal one: {"status": 500, "body": "...", "type": "text/plain", "length": 999 (a false
Content-Length), "cut": N (close after N bytes of the body), "rate": bytes per second,
"redirect": "/other/path"}. Without "body" the normal content of the path is sent. In a body,
"{root}" stands for this server's root. A "redirect" applies to the admin side's PUT and POST too.
"""
import argparse
import xml.etree.ElementTree as ET
import hashlib
import hmac
import html
import json
import os
import shutil
import signal
import sys
import tempfile
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FOLDERS = ("packs", "images", "previews")
API = "/api/public/onda-presets"
ADMIN_FILES = "/api/admin/files/"
ADMIN_PUBLISH = "/api/admin/publish"
MAX_UPLOAD = 512 * 1024 * 1024


def load_catalogue(folder):
    path = os.path.join(folder, "catalogue.json")
    if not os.path.isfile(path):
        return []
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    if isinstance(data, dict):
        data = data.get("items", [])
    return [item for item in data if isinstance(item, dict)]


def write_json(path, value):
    """Writes beside the target and moves into place, so a reader never sees half a file."""
    folder = os.path.dirname(path)
    fd, temp = tempfile.mkstemp(prefix=".catalogue-", dir=folder)
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            json.dump(value, f, indent=2, ensure_ascii=False)
        os.replace(temp, path)
    except BaseException:
        if os.path.exists(temp):
            os.unlink(temp)
        raise


def digest(path, kind):
    h = hashlib.new(kind)
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def md5(path):
    return digest(path, "md5")


class OtherAuthor(Exception):
    """The name is taken online by another author's sound."""

    def __init__(self, author):
        super().__init__(author)
        self.author = author


def other_author(old, fields):
    """The author of the entry online when the new fields name a different one, else None."""
    if not old:
        return None
    before = str(old.get("author", "") or "").strip()
    after = str(fields.get("author", before) or "").strip()
    return before if before and after.casefold() != before.casefold() else None


def copy_in(folder, kind, source):
    os.makedirs(os.path.join(folder, kind), exist_ok=True)
    name = os.path.basename(source)
    target = os.path.join(folder, kind, name)
    if os.path.abspath(source) != os.path.abspath(target):
        fd, temp = tempfile.mkstemp(prefix=".copy-", dir=os.path.dirname(target))
        os.close(fd)
        shutil.copyfile(source, temp)
        os.replace(temp, target)
    return kind + "/" + name


def add(args):
    folder = args.folder
    for path in [args.add, args.image, args.preview]:
        if path and not os.path.isfile(path):
            print("catalogue-server: no such file: " + path, file=sys.stderr)
            return 1
    os.makedirs(folder, exist_ok=True)
    fields = {"pack": copy_in(folder, "packs", args.add)}
    for key, value in (("author", args.author), ("description", args.description), ("tags", args.tags)):
        if value is not None:
            fields[key] = value
    if args.image:
        fields["image"] = copy_in(folder, "images", args.image)
    if args.preview:
        fields["preview"] = copy_in(folder, "previews", args.preview)
    try:
        item, _ = upsert(folder, args.name, fields, args.replace)
    except OtherAuthor as e:
        print("catalogue-server: %s is published by %s; add --replace to replace it" % (args.name, e.author),
              file=sys.stderr)
        return 1
    print("added %s (%s) packAt %s" % (args.name, item["id"], item["packAt"]))
    return 0


def demo(args):
    folder, sons = args.folder, args.demo
    if not os.path.isdir(sons):
        print("catalogue-server: no such folder: " + sons, file=sys.stderr)
        return 1
    os.makedirs(folder, exist_ok=True)
    count = 0
    for entry in sorted(os.listdir(sons)):
        if not entry.endswith(".ovakpack"):
            continue
        name = entry[:-len(".ovakpack")]
        fields = {"pack": copy_in(folder, "packs", os.path.join(sons, entry)), "author": "Tactivane"}
        preview = os.path.join(sons, name + "_take1_preview.wav")
        if os.path.isfile(preview):
            fields["preview"] = copy_in(folder, "previews", preview)
            fields["previews"] = [{"label": "Take 1", "wav": fields["preview"]}]
        try:
            meta = ET.parse(os.path.join(sons, name + ".pmeta")).getroot()
            fields["description"] = meta.get("comment", "")
            fields["tags"] = meta.get("tags", "")
        except (OSError, ET.ParseError):
            pass
        upsert(folder, name, fields)
        count += 1
    print("added %d delivered sounds" % count)
    return 0


_catalogue_lock = threading.Lock()
_log_lock = threading.Lock()


def upsert(folder, name, fields, replace=False):
    """Adds the entry of this name or replaces the fields of the one there (packAt = the pack's
    MD5, sha256 its SHA-256); returns the entry and whether it replaced one. Raises OtherAuthor
    when the entry there is another author's and replace is not set."""
    with _catalogue_lock:
        items = load_catalogue(folder)
        old = next((i for i in items if i.get("name") == name), None)
        author = other_author(old, fields)
        if author is not None and not replace:
            raise OtherAuthor(author)
        item = dict(old) if old else {"id": "", "previews": [], "rating": 0}
        if not item.get("id"):
            taken = {str(i.get("id")) for i in items}
            n = len(items) + 1
            while str(n) in taken:
                n += 1
            item["id"] = str(n)
        item["name"] = name
        item.update(fields)
        item["packAt"] = md5(os.path.join(folder, item["pack"]))
        item["sha256"] = digest(os.path.join(folder, item["pack"]), "sha256")
        if old:
            items[items.index(old)] = item
        else:
            items.append(item)
        write_json(os.path.join(folder, "catalogue.json"), items)
        return item, old is not None


def plain_name(name):
    return bool(name) and "/" not in name and "\\" not in name and not name.startswith(".") and "\0" not in name


class Handler(BaseHTTPRequestHandler):
    server_version = "TactivaneCatalogue/1"

    def log_message(self, format, *args):
        pass

    @property
    def root(self):
        return "http://127.0.0.1:%d" % self.server.server_address[1]

    def url(self, relative):
        if not relative:
            return ""
        return self.root + "/" + urllib.parse.quote(str(relative).lstrip("/"))

    def note(self, method, path):
        """Appends the request to DIR/requests.log: method, path and User-Agent, tab-separated."""
        agent = (self.headers.get("User-Agent") or "").replace("\t", " ").replace("\n", " ")
        with _log_lock, open(os.path.join(self.server.folder, "requests.log"), "a", encoding="utf-8") as f:
            f.write("%s\t%s\t%s\n" % (method, path, agent))

    def faults(self):
        path = os.path.join(self.server.folder, "faults.json")
        try:
            with open(path, encoding="utf-8") as f:
                faults = json.load(f)
            return faults if isinstance(faults, dict) else {}
        except (OSError, ValueError):
            return {}

    def redirected(self, path, fault):
        """Answers with the fault's redirect when it has one; True when it did."""
        if fault is None or "redirect" not in fault:
            return False
        self.send_response(int(fault.get("status", 302)))
        self.send_header("Location", fault["redirect"].replace("{root}", self.root))
        self.send_header("Content-Length", "0")
        self.end_headers()
        if self.command != "GET":
            self.close_connection = True
        return True

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        self.note("GET", path)
        fault = self.faults().get(path)
        if self.redirected(path, fault):
            return
        status, body, kind = self.normal(path)
        if fault is not None:
            status = int(fault.get("status", 200 if "body" in fault else status))
            if "body" in fault:
                body = fault["body"].replace("{root}", self.root).encode("utf-8")
            kind = fault.get("type", kind)
        self.send_response(status)
        self.send_header("Content-Type", kind)
        length = fault.get("length", len(body)) if fault else len(body)
        self.send_header("Content-Length", str(length))
        self.end_headers()
        cut = fault.get("cut") if fault else None
        rate = fault.get("rate") if fault else None
        if cut is not None:
            body = body[: int(cut)]
        try:
            if rate:
                step = max(1, int(rate) // 10)
                for at in range(0, len(body), step):
                    self.wfile.write(body[at : at + step])
                    self.wfile.flush()
                    time.sleep(0.1)
            else:
                self.wfile.write(body)
            self.wfile.flush()
        except OSError:
            pass
        if cut is not None:
            self.close_connection = True

    def reply(self, status, value):
        body = json.dumps(value).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def admin(self):
        """Checks the admin password; answers and returns False when the request may not go on."""
        expected = self.server.admin_password
        if expected is None:
            self.reply(403, {"error": "publishing is off on this server"})
            return False
        given = self.headers.get("X-Admin-Password", "")
        if not hmac.compare_digest(given.encode("utf-8"), expected.encode("utf-8")):
            self.reply(401, {"error": "wrong or missing admin password"})
            return False
        return True

    def body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        if length < 0 or length > MAX_UPLOAD:
            raise ValueError("body too large")
        return self.rfile.read(length)

    def do_PUT(self):
        path = urllib.parse.urlsplit(self.path).path
        if self.redirected(path, self.faults().get(path)):
            return
        if not path.startswith(ADMIN_FILES):
            self.reply(404, {"error": "not found"})
            return
        if not self.admin():
            return
        parts = path[len(ADMIN_FILES):].split("/")
        if len(parts) != 2 or parts[0] not in FOLDERS or not plain_name(urllib.parse.unquote(parts[1])):
            self.reply(400, {"error": "PUT /api/admin/files/KIND/NAME with KIND packs, images or previews"})
            return
        try:
            data = self.body()
        except ValueError as e:
            self.reply(413, {"error": str(e)})
            return
        kind, name = parts[0], urllib.parse.unquote(parts[1])
        target_folder = os.path.join(self.server.folder, kind)
        os.makedirs(target_folder, exist_ok=True)
        fd, temp = tempfile.mkstemp(prefix=".upload-", dir=target_folder)
        try:
            with os.fdopen(fd, "wb") as f:
                f.write(data)
            os.replace(temp, os.path.join(target_folder, name))
        except BaseException:
            if os.path.exists(temp):
                os.unlink(temp)
            raise
        self.reply(200, {"ok": True, "file": kind + "/" + name})

    def do_POST(self):
        path = urllib.parse.urlsplit(self.path).path
        if self.redirected(path, self.faults().get(path)):
            return
        if path != ADMIN_PUBLISH:
            self.reply(404, {"error": "not found"})
            return
        if not self.admin():
            return
        try:
            request = json.loads(self.body().decode("utf-8"))
            if not isinstance(request, dict):
                raise ValueError("not an object")
        except ValueError as e:
            self.reply(400, {"error": "the request is not a JSON object: %s" % e})
            return
        name = str(request.get("name", ""))
        pack = str(request.get("pack", ""))
        if not name or not plain_name(pack) or not os.path.isfile(os.path.join(self.server.folder, "packs", pack)):
            self.reply(400, {"error": "a name and an uploaded pack are needed"})
            return
        fields = {"pack": "packs/" + pack}
        # The publisher may say what it sent: a pack that arrived otherwise is not listed.
        said = str(request.get("sha256", "") or "").strip().lower()
        if said and said != digest(os.path.join(self.server.folder, "packs", pack), "sha256"):
            self.reply(400, {"error": "the uploaded pack does not match its SHA-256"})
            return
        image = str(request.get("image", "") or "")
        if image:
            if not plain_name(image) or not os.path.isfile(os.path.join(self.server.folder, "images", image)):
                self.reply(400, {"error": "the cover was not uploaded: " + image})
                return
            fields["image"] = "images/" + image
        previews = []
        for p in request.get("previews", []) or []:
            wav = str(p.get("wav", "")) if isinstance(p, dict) else ""
            if not plain_name(wav) or not os.path.isfile(os.path.join(self.server.folder, "previews", wav)):
                self.reply(400, {"error": "a preview was not uploaded: " + wav})
                return
            previews.append({"label": str(p.get("label", "")), "wav": "previews/" + wav})
        fields["previews"] = previews
        if previews:
            fields["preview"] = previews[0]["wav"]
        for key in ("author", "description", "tags"):
            if key in request:
                fields[key] = str(request[key])
        if "rating" in request:
            try:
                fields["rating"] = max(0, min(5, int(request["rating"])))
            except (TypeError, ValueError):
                self.reply(400, {"error": "the rating is not a whole number of stars"})
                return
        try:
            item, updated = upsert(self.server.folder, name, fields, request.get("replace") is True)
        except OtherAuthor as e:
            self.reply(409, {"error": "%s is published by %s" % (name, e.author), "author": e.author})
            return
        self.reply(200, {"ok": True, "updated": updated, "packAt": item["packAt"], "id": item["id"]})

    def normal(self, path):
        folder = self.server.folder
        if path == API:
            presets = []
            for item in load_catalogue(folder):
                presets.append({
                    "id": item.get("id", ""),
                    "name": item.get("name", ""),
                    "author": item.get("author", ""),
                    "description": item.get("description", ""),
                    "tags": item.get("tags", ""),
                    "downloadUrl": self.url(item.get("pack", "")),
                    "imageUrl": self.url(item.get("image", "")),
                    "previewUrl": self.url(item.get("preview", "")),
                    "previews": [{"label": p.get("label", ""), "wavUrl": self.url(p.get("wav", ""))}
                                 for p in item.get("previews", []) if isinstance(p, dict)],
                    "rating": item.get("rating", 0),
                    "packAt": item.get("packAt", ""),
                })
                if item.get("sha256"):
                    presets[-1]["sha256"] = item["sha256"]
            return 200, json.dumps({"presets": presets}).encode("utf-8"), "application/json"
        if path == "/plugin/presets":
            rows = "".join('<li><a href="%s">%s</a> by %s</li>' % (
                html.escape(self.url(i.get("pack", ""))), html.escape(str(i.get("name", ""))),
                html.escape(str(i.get("author", "")))) for i in load_catalogue(folder))
            page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>Sounds</title></head>" \
                   "<body><h1>Sounds</h1><ul>%s</ul></body></html>" % rows
            return 200, page.encode("utf-8"), "text/html; charset=utf-8"
        parts = path.split("/")
        if len(parts) == 3 and parts[1] in FOLDERS and parts[2]:
            base = os.path.realpath(os.path.join(folder, parts[1]))
            target = os.path.realpath(os.path.join(base, urllib.parse.unquote(parts[2])))
            if os.path.dirname(target) == base and os.path.isfile(target):
                with open(target, "rb") as f:
                    data = f.read()
                kinds = {"packs": "application/octet-stream", "previews": "audio/wav"}
                return 200, data, kinds.get(parts[1], "image/png" if target.endswith(".png") else "image/jpeg")
        return 404, b"not found", "text/plain"


def serve(args):
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.folder = os.path.abspath(args.folder)
    server.admin_password = None
    if args.admin_password_file:
        with open(args.admin_password_file, encoding="utf-8") as f:
            server.admin_password = f.readline().rstrip("\r\n")
    print("serving http://127.0.0.1:%d" % server.server_address[1], flush=True)

    def stop(signum, frame):
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


def main():
    parser = argparse.ArgumentParser(description="A local catalogue site for Tactivane.")
    parser.add_argument("--folder", required=True)
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--add")
    parser.add_argument("--name")
    parser.add_argument("--author")
    parser.add_argument("--description")
    parser.add_argument("--tags")
    parser.add_argument("--image")
    parser.add_argument("--preview")
    parser.add_argument("--replace", action="store_true")
    parser.add_argument("--admin-password-file")
    parser.add_argument("--demo")
    args = parser.parse_args()
    if args.demo:
        return demo(args)
    if args.add:
        if not args.name:
            parser.error("--add needs --name")
        return add(args)
    if not os.path.isdir(args.folder):
        parser.error("no such folder: " + args.folder)
    return serve(args)


if __name__ == "__main__":
    sys.exit(main())
