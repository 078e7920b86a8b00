#!/usr/bin/env python3
"""The local catalogue server alone: its list, its files, the paths it refuses, --add and the admin side."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "site", "catalogue-server.py")


def run_add(folder, pack, name, *extra):
    subprocess.run([sys.executable, SCRIPT, "--folder", folder, "--add", pack, "--name", name, *extra],
                   check=True, capture_output=True)


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.tmp.name, "site")
        self.pack = os.path.join(self.tmp.name, "Warm.ovakpack")
        with open(self.pack, "wb") as f:
            f.write(b"first version")
        with open(os.path.join(self.tmp.name, "secret.txt"), "w") as f:
            f.write("outside")
        run_add(self.folder, self.pack, "Warm Keys", "--author", "Ana", "--tags", "keys, warm")
        self.proc = subprocess.Popen([sys.executable, SCRIPT, "--folder", self.folder, "--port", "0"],
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        self.assertTrue(line.startswith("serving http://127.0.0.1:"), line)
        self.root = line.split(" ", 1)[1]

    def tearDown(self):
        self.proc.terminate()
        self.proc.wait(10)
        self.proc.stdout.close()
        self.tmp.cleanup()

    def get(self, path):
        try:
            with urllib.request.urlopen(self.root + path, timeout=10) as r:
                return r.status, r.read(), r.headers
        except urllib.error.HTTPError as e:
            return e.code, e.read(), e.headers

    def catalogue(self):
        status, body, _ = self.get("/api/public/onda-presets")
        self.assertEqual(status, 200)
        return json.loads(body)["presets"]

    def test_list_and_files(self):
        [item] = self.catalogue()
        self.assertEqual((item["name"], item["author"], item["tags"]), ("Warm Keys", "Ana", "keys, warm"))
        self.assertEqual(item["downloadUrl"], self.root + "/packs/Warm.ovakpack")
        status, body, headers = self.get("/packs/Warm.ovakpack")
        self.assertEqual((status, body, headers["Content-Length"]), (200, b"first version", "13"))
        status, body, _ = self.get("/plugin/presets")
        self.assertIn(b"/packs/Warm.ovakpack", body)

    def test_paths_outside_the_folder_are_refused(self):
        for path in ["/packs/..%2Fcatalogue.json", "/packs/..%2F..%2Fsecret.txt", "/packs/../catalogue.json",
                     "/catalogue.json", "/packs/", "/images/%2Fetc%2Fhostname", "/faults.json"]:
            status, body, _ = self.get(path)
            self.assertEqual(status, 404, path)
            self.assertNotIn(b"outside", body)

    def test_add_replaces_and_pack_at_follows_the_pack(self):
        before = self.catalogue()[0]
        with open(self.pack, "wb") as f:
            f.write(b"second version")
        run_add(self.folder, self.pack, "Warm Keys", "--description", "new")
        run_add(self.folder, self.pack, "Other")
        items = self.catalogue()
        self.assertEqual([i["name"] for i in items], ["Warm Keys", "Other"])
        self.assertEqual(items[0]["id"], before["id"])
        self.assertNotEqual(items[0]["packAt"], before["packAt"])
        self.assertEqual(items[0]["packAt"], items[1]["packAt"])
        self.assertEqual((items[0]["author"], items[0]["description"]), ("Ana", "new"))
        self.assertEqual(self.get("/packs/Warm.ovakpack")[1], b"second version")

    def test_sha256_follows_the_pack_and_another_authors_name_needs_replace(self):
        [item] = self.catalogue()
        self.assertEqual(item["sha256"], hashlib.sha256(b"first version").hexdigest())
        with open(self.pack, "wb") as f:
            f.write(b"bob's version")
        added = subprocess.run([sys.executable, SCRIPT, "--folder", self.folder, "--add", self.pack,
                                "--name", "Warm Keys", "--author", "Bob"], capture_output=True, text=True)
        self.assertEqual(added.returncode, 1)
        self.assertIn("Warm Keys is published by Ana; add --replace", added.stderr)
        self.assertEqual(self.catalogue()[0]["author"], "Ana")
        run_add(self.folder, self.pack, "Warm Keys", "--author", "Bob", "--replace")
        [item] = self.catalogue()
        self.assertEqual((item["author"], item["sha256"]), ("Bob", hashlib.sha256(b"bob's version").hexdigest()))
        # An older catalogue without hashes is still served, without the field.
        with open(os.path.join(self.folder, "catalogue.json")) as f:
            items = json.load(f)
        del items[0]["sha256"]
        with open(os.path.join(self.folder, "catalogue.json"), "w") as f:
            json.dump(items, f)
        self.assertNotIn("sha256", self.catalogue()[0])

    def test_faults(self):
        with open(os.path.join(self.folder, "faults.json"), "w") as f:
            json.dump({"/api/public/onda-presets": {"status": 500, "body": "{\"presets\": []}"},
                       "/a": {"redirect": "{root}/b"}}, f)
        self.assertEqual(self.get("/api/public/onda-presets")[0], 500)
        status, _, headers = self.get("/a")
        self.assertEqual(status, 404)   # followed to /b, which does not exist


class AdminTest(unittest.TestCase):
    """The admin side: uploads and publishing behind the password of --admin-password-file."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.tmp.name, "site")
        os.makedirs(self.folder)
        password = os.path.join(self.tmp.name, "pw")
        with open(password, "w") as f:
            f.write("open sesame\n")
        self.proc = subprocess.Popen([sys.executable, SCRIPT, "--folder", self.folder, "--port", "0",
                                      "--admin-password-file", password], stdout=subprocess.PIPE, text=True)
        self.root = self.proc.stdout.readline().strip().split(" ", 1)[1]

    def tearDown(self):
        self.proc.terminate()
        self.proc.wait(10)
        self.proc.stdout.close()
        self.tmp.cleanup()

    def call(self, method, path, body, password="open sesame"):
        request = urllib.request.Request(self.root + path, data=body, method=method,
                                         headers={"X-Admin-Password": password} if password is not None else {})
        try:
            with urllib.request.urlopen(request, timeout=10) as r:
                return r.status, json.loads(r.read())
        except urllib.error.HTTPError as e:
            return e.code, json.loads(e.read())

    def publish(self, entry):
        return self.call("POST", "/api/admin/publish", json.dumps(entry).encode("utf-8"))

    def test_upload_publish_and_republish(self):
        self.assertEqual(self.call("PUT", "/api/admin/files/packs/Bell.ovakpack", b"one")[0], 200)
        self.assertEqual(self.call("PUT", "/api/admin/files/previews/Bell_take1_preview.wav", b"RIFF")[0], 200)
        status, answer = self.publish({"name": "Bell", "pack": "Bell.ovakpack", "tags": "bell",
                                       "previews": [{"label": "Take 1", "wav": "Bell_take1_preview.wav"}]})
        self.assertEqual((status, answer["updated"], answer["packAt"]), (200, False, hashlib.md5(b"one").hexdigest()))
        self.call("PUT", "/api/admin/files/packs/Bell.ovakpack", b"two")
        status, answer = self.publish({"name": "Bell", "pack": "Bell.ovakpack"})
        self.assertEqual((status, answer["updated"], answer["packAt"]), (200, True, hashlib.md5(b"two").hexdigest()))
        with urllib.request.urlopen(self.root + "/api/public/onda-presets", timeout=10) as r:
            [item] = json.loads(r.read())["presets"]
        self.assertEqual((item["name"], item["tags"], item["packAt"]), ("Bell", "bell", hashlib.md5(b"two").hexdigest()))

    def test_the_rating_published_is_served_within_zero_to_five_stars(self):
        self.call("PUT", "/api/admin/files/packs/Bell.ovakpack", b"one")
        for sent, kept in ((4, 4), (9, 5), (-2, 0), ("3", 3)):
            self.assertEqual(self.publish({"name": "Bell", "pack": "Bell.ovakpack", "rating": sent})[0], 200)
            with urllib.request.urlopen(self.root + "/api/public/onda-presets", timeout=10) as r:
                [item] = json.loads(r.read())["presets"]
            self.assertEqual(item["rating"], kept, sent)
        status, answer = self.publish({"name": "Bell", "pack": "Bell.ovakpack", "rating": "many"})
        self.assertEqual(status, 400)
        # A publish that says no rating keeps the one there.
        self.publish({"name": "Bell", "pack": "Bell.ovakpack"})
        with urllib.request.urlopen(self.root + "/api/public/onda-presets", timeout=10) as r:
            self.assertEqual(json.loads(r.read())["presets"][0]["rating"], 3)

    def test_another_authors_sound_is_replaced_only_when_asked(self):
        self.call("PUT", "/api/admin/files/packs/Shared.ovakpack", b"alice")
        self.assertEqual(self.publish({"name": "Shared", "pack": "Shared.ovakpack", "author": "alice"})[0], 200)
        self.call("PUT", "/api/admin/files/packs/Shared.ovakpack", b"bob")
        status, answer = self.publish({"name": "Shared", "pack": "Shared.ovakpack", "author": "bob"})
        self.assertEqual((status, answer["author"]), (409, "alice"))
        self.assertEqual(self.publish({"name": "Shared", "pack": "Shared.ovakpack", "author": "Alice"})[0], 200)
        status, answer = self.publish({"name": "Shared", "pack": "Shared.ovakpack", "author": "bob", "replace": True})
        self.assertEqual((status, answer["updated"]), (200, True))
        with urllib.request.urlopen(self.root + "/api/public/onda-presets", timeout=10) as r:
            [item] = json.loads(r.read())["presets"]
        self.assertEqual((item["author"], item["sha256"]), ("bob", hashlib.sha256(b"bob").hexdigest()))

    def test_admin_requests_follow_the_redirect_fault(self):
        with open(os.path.join(self.folder, "faults.json"), "w") as f:
            json.dump({"/api/admin/files/packs/a.ovakpack": {"redirect": "https://elsewhere.example/x", "status": 301}}, f)
        request = urllib.request.Request(self.root + "/api/admin/files/packs/a.ovakpack", data=b"x", method="PUT",
                                         headers={"X-Admin-Password": "open sesame"})

        class NoRedirect(urllib.request.HTTPRedirectHandler):
            def redirect_request(self, *args, **kwargs):
                return None

        with self.assertRaises(urllib.error.HTTPError) as e:
            urllib.request.build_opener(NoRedirect).open(request, timeout=10)
        self.assertEqual((e.exception.code, e.exception.headers["Location"]), (301, "https://elsewhere.example/x"))
        self.assertFalse(os.path.exists(os.path.join(self.folder, "packs", "a.ovakpack")))

    def test_refusals(self):
        self.assertEqual(self.call("PUT", "/api/admin/files/packs/a.ovakpack", b"x", password=None)[0], 401)
        self.assertEqual(self.call("PUT", "/api/admin/files/packs/a.ovakpack", b"x", password="open")[0], 401)
        self.assertEqual(self.call("POST", "/api/admin/publish", b"{}", password="wrong")[0], 401)
        for path in ["/api/admin/files/packs/..%2Fcatalogue.json", "/api/admin/files/other/a", "/api/admin/files/packs/.hidden"]:
            self.assertEqual(self.call("PUT", path, b"x")[0], 400, path)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "catalogue.json")))
        self.assertEqual(self.call("POST", "/api/admin/publish", b"not json")[0], 400)
        self.assertEqual(self.publish({"name": "Ghost", "pack": "ghost.ovakpack"})[0], 400)
        # A pack that did not arrive as the publisher sent it is not listed.
        self.call("PUT", "/api/admin/files/packs/cut.ovakpack", b"half")
        status, answer = self.publish({"name": "Cut", "pack": "cut.ovakpack", "sha256": hashlib.sha256(b"half and more").hexdigest()})
        self.assertEqual((status, answer["error"]), (400, "the uploaded pack does not match its SHA-256"))
        self.assertEqual(self.publish({"name": "Cut", "pack": "cut.ovakpack", "sha256": hashlib.sha256(b"half").hexdigest().upper()})[0], 200)


if __name__ == "__main__":
    unittest.main()
