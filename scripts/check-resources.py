#!/usr/bin/env python3
"""Checks that every resource a program names is built into it.

    check-resources.py <build>/suite-targets.txt <source folder>

For every program and plug-in of the suite: each ":/..." path that the sources of it and of the
libraries it links (directly or through them) name must be a file of a resource collection
(.qrc) compiled into one of them; a plug-in may also use those of the program that loads it
(drivers: Orvix, Sweldra's plug-ins: Sweldra). Paths built at run time (with %1 or ending in
"/") and Qt's own are not checked. Prints each missing path with the files that name it and
exits 1 when there is one.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

# A path in a string literal or a designer form's element text.
RESOURCE = re.compile(r'"(:/[^"\n]*)"|>(:/[^<\n]*)<')
SCANNED = ('.cpp', '.h', '.ui')
HOSTS = (('drivers/', 'Orvix'), ('plugins/', 'Sweldra'))
QT_OWN = ('/qt-project.org/', '/qpdf/')


def read_manifest(path):
    targets = {}
    current = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            key, _, value = line.rstrip('\n').partition(' ')
            if key == 'target':
                current = {'name': value, 'links': [], 'sources': [], 'dir': ''}
                targets[value] = current
            elif key in ('dir', 'type'):
                current[key] = value
            elif key in ('links', 'sources'):
                current[key] = [re.sub(r'^\$<LINK_ONLY:(.*)>$', r'\1', v) for v in value.split()]
    return targets


def closure(targets, start):
    seen = {start}
    todo = [start]
    while todo:
        for link in targets[todo.pop()]['links']:
            if link in targets and link not in seen:
                seen.add(link)
                todo.append(link)
    return seen


def qrc_paths(source_root, qrc):
    paths = set()
    root = ElementTree.parse(os.path.join(source_root, qrc)).getroot()
    for resource in root.iter('qresource'):
        prefix = resource.get('prefix', '/').rstrip('/')
        for entry in resource.iter('file'):
            name = entry.get('alias') or entry.text.strip()
            paths.add(prefix + '/' + name.lstrip('/'))
    return paths


def resources_of(targets, members, source_root):
    paths = set()
    for member in members:
        for source in targets[member]['sources']:
            if source.endswith('.qrc'):
                paths |= qrc_paths(source_root, source)
    return paths


def named_paths(source_root, source, cache):
    if source not in cache:
        found = set()
        with open(os.path.join(source_root, source), encoding='utf-8', errors='replace') as f:
            for match in RESOURCE.finditer(f.read()):
                path = (match.group(1) or match.group(2))[1:]
                # Only whole file names: a folder or a stem is completed at run time.
                if ('%' in path or '...' in path or '.' not in path.rsplit('/', 1)[-1]
                        or path.startswith(QT_OWN)):
                    continue
                found.add(path)
        cache[source] = found
    return cache[source]


def is_program(target):
    if re.search(r'(^|/)(testing|\w*tests)(/|$)', target['dir']):
        return False
    return target['kind'] in ('program', 'plugin')


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    targets = read_manifest(argv[1])
    source_root = argv[2]
    for target in targets.values():
        kinds = {'EXECUTABLE': 'program', 'MODULE_LIBRARY': 'plugin'}
        target['kind'] = kinds.get(target.get('type'), 'library')
    cache = {}
    missing = []
    for name in sorted(targets):
        target = targets[name]
        if not is_program(target):
            continue
        members = closure(targets, name)
        siblings = set()
        for prefix, host in HOSTS:
            if target['dir'].startswith(prefix) and host in targets:
                members |= closure(targets, host)
                siblings = {n for n, t in targets.items()
                            if t['kind'] == 'plugin' and t['dir'].startswith(prefix)}
        built = resources_of(targets, members, source_root)
        # A library shared by the plug-ins of one host may name what any of them brings.
        shared = built | resources_of(
            targets, set().union(*(closure(targets, s) for s in siblings)), source_root)
        for member in sorted(closure(targets, name)):
            in_shared = member != name and any(
                targets[member]['dir'].startswith(p) for p, _ in HOSTS)
            for source in targets[member]['sources']:
                if not source.endswith(SCANNED):
                    continue
                available = shared if in_shared else built
                for path in sorted(named_paths(source_root, source, cache) - available):
                    missing.append('%s: %s names ":%s", which is in none of its resources'
                                   % (name, source, path))
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
