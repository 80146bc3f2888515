#!/usr/bin/env python3
"""Reads the code-quality text reports of a corpus run and yields one record a
finding: (app, report, section title, header count, finding text, module, line).
A finding is one line, or one block of lines where the section's header count
matches the number of blocks (Memory, Inconsistent Case, unit ambiguities)."""
import os, re, sys

REPORTS = ["Strong Warnings", "Warnings", "Optimization", "Memory", "Code Reduction",
           "Convention Compliance", "NextGen Readiness", "Prefix", "Inconsistent Case"]
HEADER = re.compile(r"^(.*) \((\d+|unknown), was (?:\d+|unknown)\):$")
LOC = re.compile(r"(\S+) \((\d+)\)\s*$")
LEAD = re.compile(r"^\s*([^\s(]+) \((\d+)\) ")  # "Module (line) code" rows


def sections(path):
    lines = open(path, encoding="utf-8-sig").read().split("\n")
    i = 0
    while i < len(lines):
        m = HEADER.match(lines[i])
        if m and i + 1 < len(lines) and lines[i + 1].startswith("---"):
            title, count = m.group(1), m.group(2)
            j = i + 2
            body = []
            while j < len(lines) and not (HEADER.match(lines[j]) and j + 1 < len(lines) and lines[j + 1].startswith("---")):
                body.append(lines[j])
                j += 1
            yield title, (int(count) if count.isdigit() else None), body
            i = j
        else:
            i += 1


def items(body):
    rows = [l for l in body if l.strip() and l.strip() not in ("(none)", "(not examined)")]
    blocks, cur = [], []
    for l in body:
        if l.strip() and l.strip() not in ("(none)", "(not examined)"):
            cur.append(l)
        elif cur:
            blocks.append(cur)
            cur = []
    if cur:
        blocks.append(cur)
    return rows, blocks


def findings(out_dir, apps=None):
    for app in sorted(os.listdir(out_dir)):
        d = os.path.join(out_dir, app)
        if not os.path.isdir(d) or (apps and app not in apps):
            continue
        for rep in REPORTS:
            p = os.path.join(d, rep + ".txt")
            if not os.path.exists(p):
                continue
            for title, count, body in sections(p):
                rows, blocks = items(body)
                if count is not None and len(rows) != count and len(blocks) == count:
                    units = ["\n".join(b) for b in blocks]
                    mode = "block"
                else:
                    units = rows
                    mode = "line"
                for u in units:
                    first = u.split("\n")[0]
                    m = LEAD.match(first) or LOC.search(first)
                    module, line = (m.group(1), int(m.group(2))) if m else ("", 0)
                    yield dict(app=app, report=rep, section=title, count=count, mode=mode,
                               text=u, module=module, line=line, matched=(count is None or len(units) == count))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/work/corpus/out"
    stats = {}
    for f in findings(out):
        k = (f["app"], f["report"], f["section"])
        s = stats.setdefault(k, [0, f["count"], f["mode"]])
        s[0] += 1
    for k, (n, c, mode) in sorted(stats.items()):
        if c is not None and n != c:
            print("MISMATCH", k, n, c, mode)
    print(sum(s[0] for s in stats.values()), "findings")
