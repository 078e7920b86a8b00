#!/usr/bin/env python3
"""Puts the source files of each folder into batches that compile as one unit each.

Usage: unity-groups.py BATCH_SIZE ROOT FOLDER...
Prints "NAME FILE" for every .cpp file of each FOLDER, in the order its batch includes them; a
batch is named after its folder's path and a number (ui_front-0). ROOT is the source tree, whose
headers say what a using-directive opens and which names are declared outside every namespace.
unity-groups.py --names FILE... prints what the grouping reads of each file.

Two files of a batch never declare the same name at namespace scope (in an anonymous namespace or
not): even overloads that would compile could pick the other file's function. A header's name
meets another file's only where both are seen unqualified, or where the header's own code names
it again (argument-dependent lookup). A file-scope using-directive changes what the files after it
see: such files come last in their batch, and the names they open count as theirs (those of a
using-directive inside a function too). A file that defines macros, or keeps a file-local name
that a header declares outside every namespace, compiles alone (the name is ambiguous after any
file that includes the header).
"""
import glob
import os
import re
import sys

keywords = {"const", "constexpr", "static", "inline", "extern", "volatile", "unsigned", "signed",
            "auto", "void", "int", "float", "double", "bool", "char", "long", "short", "thread_local",
            "typename", "noexcept", "override", "final", "mutable", "operator", "return", "template"}


literal = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|//[^\n]*|/\*(?:.|\n)*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')


def strip(text):
    """The code without comments, string and character literals (kept as empty quotes)."""
    return literal.sub(lambda m: " " if m.group(0)[0] == "/" else '""', text)


def declared_name(statement):
    """The name a namespace-scope declaration or definition declares (None for a member's
    definition, an operator or a macro's use)."""
    s = " ".join(statement.split())
    while s.startswith("template"):
        depth, k = 0, len("template")
        for k in range(len("template"), len(s)):
            if s[k] == "<":
                depth += 1
            elif s[k] == ">":
                depth -= 1
                if depth == 0:
                    break
        s = s[k + 1:].strip()
    if not s or re.match(r"^[A-Z_][A-Z0-9_]*\s*\(", s):
        return None   # a macro's use: TEST (...), INSTANTIATE_TEST_SUITE_P (...)
    m = re.match(r"^(?:struct|class|union|enum(?:\s+(?:class|struct))?)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)", s)
    if m:
        return m.group(1)
    if re.match(r"^using\s+namespace\b", s):
        return None
    m = re.match(r"^using\s+(\w+)\s*=", s)
    if m:
        return m.group(1)
    m = re.match(r"^using\s+(?!namespace)[\w:]*::(\w+)", s)
    if m:
        return m.group(1)
    if s.startswith("typedef"):
        ids = re.findall(r"\w+", s)
        return ids[-1] if ids else None
    if "operator" in s.split("(")[0]:
        return None
    head = re.split(r"[=({\[;]", s, 1)[0] if "(" not in s.split("=")[0] else s.split("(")[0]
    m = re.search(r"(::)?\s*(~?\w+)\s*$", head)
    if not m or m.group(1) or m.group(2) in keywords:
        return None
    return m.group(2)


special = re.compile(r"[{}();]")
braces = re.compile(r"[{}]")
parens = re.compile(r"[()]")


scanned = {}


def scan(path):
    """The names a file declares at namespace scope, the namespaces its using-directives open,
    whether it defines macros, the names it declares outside every namespace, and its file-local
    names (in an anonymous namespace, or static outside every namespace)."""
    if path not in scanned:
        scanned[path] = scan_text(strip(open(path, encoding="utf-8", errors="replace").read()))
    return scanned[path]


def scan_text(text):
    names, used, defines = set(), set(), False
    outside, local, namespaces = set(), set(), []
    for line in text.splitlines():
        t = line.strip()
        if t.startswith("#define") or t.startswith("#undef"):
            defines = True
    text = "\n".join(l for l in text.splitlines() if not l.strip().startswith("#"))
    statement, i, n = "", 0, len(text)
    while i < n:
        c = text[i]
        if c == "{":
            head = " ".join(statement.split())
            if re.match(r"^(inline\s+)?namespace\b", head) or head.startswith('extern ""'):
                # A namespace's body is still namespace scope.
                namespaces.append("anonymous" if re.match(r"^(inline\s+)?namespace$", head) else "named")
                statement = ""
                i += 1
                continue
            note(declared_name(statement), head, namespaces, names, outside, local)
            depth, start, i = 1, i + 1, i + 1
            for m in braces.finditer(text, i):
                depth += 1 if m.group(0) == "{" else -1
                if depth == 0:
                    i = m.end()
                    break
            else:
                i = n
            if re.match(r"^(typedef\s+)?enum\b(?!\s+(class|struct)\b)", head):
                # An unscoped enumeration's enumerators are names of the scope around it.
                for item in text[start:i - 1].split(","):
                    m = re.match(r"\s*(\w+)", item)
                    if m:
                        note(m.group(1), head, namespaces, names, outside, local)
            # What follows a class body up to its ';' (declarators) belongs to it.
            statement = "" if not re.match(r"^(struct|class|union|enum)\b", head) else "\0"
            continue
        if c == "}":
            statement = ""
            if namespaces:
                namespaces.pop()
        elif c == ";":
            if statement.startswith("\0"):
                statement = ""
            else:
                head = " ".join(statement.split())
                m = re.match(r"^using\s+namespace\s+([\w:]+)", head)
                if m:
                    used.add(m.group(1))
                note(declared_name(statement), head, namespaces, names, outside, local)
                statement = ""
        elif c == "(" and not statement.startswith("\0"):
            # Parentheses hold no scope: skip to the matching one.
            depth, j = 1, n
            for m in parens.finditer(text, i + 1):
                depth += 1 if m.group(0) == "(" else -1
                if depth == 0:
                    j = m.end()
                    break
            statement += text[i:j]
            i = j
            continue
        else:
            j = special.search(text, i)
            j = n if j is None else j.start()
            if not statement.startswith("\0"):
                statement += text[i:j]
            i = j
            continue
        i += 1
    return names, used, defines, outside, local


def note(name, statement, namespaces, names, outside, local):
    if name:
        names.add(name)
        if not namespaces:
            outside.add(name)
        if "anonymous" in namespaces or (not namespaces and re.match(r"^static\b", statement)):
            local.add(name)


namespace_names, opening_headers, global_names = {}, {}, set()


def index_headers(root):
    """Which headers open which namespace, and the names the headers declare outside any."""
    if opening_headers:
        return
    for base, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
        for f in sorted(files):
            if f.endswith(".h"):
                path = os.path.join(base, f)
                text = open(path, encoding="utf-8", errors="replace").read()
                for opened in set(re.findall(r"\bnamespace\s+(\w+)", text)):
                    opening_headers.setdefault(opened, []).append(path)
                global_names.update(scan(path)[3])
    opening_headers.setdefault("", [])   # indexed, even in a tree whose headers open none


def names_of_namespace(root, space):
    """Every name the headers that open `space` declare, with its header (more than the
    namespace's own: safe)."""
    index_headers(root)
    last = space.split("::")[-1]
    if last not in namespace_names:
        namespace_names[last] = {n: h for h in opening_headers.get(last, []) for n in scan(h)[0]}
    return namespace_names[last]


def test_headers(path, root, seen=None):
    """The headers of the tests' own folders that a file includes, directly or through others."""
    seen = set() if seen is None else seen
    text = open(path, encoding="utf-8", errors="replace").read()
    for name in re.findall(r'^\s*#\s*include\s+"([^"]+)"', text, re.M):
        for base in (os.path.dirname(path), os.path.join(root, "tests")):
            header = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(header):
                if header not in seen:
                    seen.add(header)
                    test_headers(header, root, seen)
                break
    return seen


def used_inside(header, name):
    """Whether a header's own code names `name` again (a call there can meet a name seen
    everywhere, through argument-dependent lookup)."""
    key = (header, name)
    if key not in uses:
        uses[key] = len(re.findall(r"\b" + re.escape(name) + r"\b", texts_of(header))) > 1
    return uses[key]


uses, texts = {}, {}


def texts_of(path):
    """A file's code without comments and literals, read once."""
    if path not in texts:
        texts[path] = strip(open(path, encoding="utf-8", errors="replace").read())
    return texts[path]


def meets(origins, name):
    """Whether a name from `name` = (origin, seen everywhere) clashes with the batch's ones."""
    origin, everywhere = name
    return any(o != origin and (everywhere or e) for o, e in origins.items())


def group(size, root, files):
    index_headers(root)
    groups = []   # {names: {name: {origin: seen everywhere}}, alone, first, last}
    for f in files:
        own, used, defines, _, local = scan(f)
        # Each name with where it comes from, and whether it is seen unqualified (a file's own,
        # a header's outside every namespace, an opened namespace's) or only inside its namespace
        # (and so only meets a name seen everywhere, through argument-dependent lookup). Two files
        # may share a header's names, never their own.
        names = {n: (f, True) for n in sorted(own)}
        for header in sorted(test_headers(f, root)):
            every, _, _, outside, _ = scan(header)
            for n in sorted(every):
                names.setdefault(n, (header, n in outside or used_inside(header, n)))
        # A using-directive inside a function opens the names to that function alone: they count
        # as the file's, though the files after it do not see them.
        for space in sorted(used | set(re.findall(r"\busing\s+namespace\s+([\w:]+)", texts_of(f)))):
            for n, header in names_of_namespace(root, space).items():
                names[n] = (header, True)
        alone = defines or bool(local & global_names)
        for g in groups:
            if len(g["first"]) + len(g["last"]) >= size or g["alone"] or alone:
                continue
            if any(meets(g["names"].get(n, {}), origin) for n, origin in names.items()):
                continue
            break
        else:
            g = {"names": {}, "alone": alone, "first": [], "last": []}
            groups.append(g)
        for n, (origin, everywhere) in names.items():
            g["names"].setdefault(n, {})
            g["names"][n][origin] = g["names"][n].get(origin, False) or everywhere
        # Files that open namespaces come last: the files before them do not see the names.
        if used:
            g["last"].append(f)
        else:
            g["first"].append(f)
    return [g["first"] + g["last"] for g in groups]


def main():
    if sys.argv[1] == "--names":
        for f in sys.argv[2:]:
            print(f, *scan(f))
        return
    size, root = int(sys.argv[1]), sys.argv[2]
    for folder in sys.argv[3:]:
        batches = group(size, root, sorted(glob.glob(os.path.join(folder, "*.cpp"))))
        name = os.path.relpath(os.path.normpath(folder), root).replace(os.sep, "_")
        for k, files in enumerate(batches):
            for f in files:
                print(name + "-" + str(k), f)


main()
