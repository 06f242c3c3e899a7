#!/usr/bin/env python3
"""Checks that the libraries under libs/ keep their layers.

    check-layers.py <build>/library-layers.txt libs/Layers.txt <source folder>

Layers.txt lists every library target from the bottom layer up. A library may link only
libraries listed before it (so no cycle either), may include headers only of libraries it links
(directly or through them), and never another library's private headers: those in a detail/
folder or named ...Private.h. Programs, plug-ins, drivers, tests and benchmarks are not checked.
Prints each breach and exits 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_manifest(path):
    libraries = {}
    current = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            key, _, value = line.rstrip('\n').partition(' ')
            if key == 'target':
                current = {'name': value, 'links': [], 'sources': []}
                libraries[value] = current
            elif key == 'dir':
                current['dir'] = value
            elif key in ('links', 'sources'):
                current[key] = value.split()
    return libraries


def read_layers(path):
    order = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            name = line.split('#', 1)[0].strip()
            if name:
                order.append(name)
    return order


def is_private(path):
    parts = path.split('/')
    return 'detail' in parts[:-1] or parts[-1].endswith('Private.h')


def reachable(libraries, start):
    seen = set()
    todo = [start]
    while todo:
        name = todo.pop()
        for link in libraries[name]['links']:
            if link in libraries and link not in seen:
                seen.add(link)
                todo.append(link)
    return seen


def resolve(source_root, including_file, include):
    for base in (os.path.dirname(including_file), 'libs', ''):
        candidate = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(os.path.join(source_root, candidate)):
            return candidate
    return None


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    libraries = read_manifest(argv[1])
    order = read_layers(argv[2])
    source_root = argv[3]
    breaches = []

    rank = {name: i for i, name in enumerate(order)}
    for name in sorted(libraries):
        if name not in rank:
            breaches.append(f'{name} ({libraries[name]["dir"]}) is not listed in the layers')
    for name in order:
        if name not in libraries:
            breaches.append(f'{name} is listed in the layers but is no library under libs/')

    for name, lib in libraries.items():
        for link in lib['links']:
            if link in libraries and name in rank and link in rank and rank[link] >= rank[name]:
                breaches.append(f'{name} links {link}, which is not listed below it')

    owner = {}
    for name, lib in libraries.items():
        for source in lib['sources']:
            owner[source] = name
    for name, lib in libraries.items():
        below = reachable(libraries, name)
        for source in lib['sources']:
            if not source.endswith(('.h', '.cpp')):
                continue
            try:
                with open(os.path.join(source_root, source), encoding='utf-8',
                          errors='replace') as f:
                    text = f.read()
            except OSError:
                continue
            for include in INCLUDE.findall(text):
                target = resolve(source_root, source, include)
                other = owner.get(target)
                if other is None or other == name:
                    continue
                if is_private(target):
                    breaches.append(f'{source} includes {target}, private to {other}')
                elif other not in below:
                    breaches.append(f'{source} includes {target} of {other}, '
                                    f'which {name} does not link')

    for breach in breaches:
        print(breach)
    if breaches:
        print(f'{len(breaches)} layering breaches')
        return 1
    print(f'{len(libraries)} libraries keep their layers')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
