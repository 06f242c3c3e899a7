#!/usr/bin/env python3
"""Checks that the libraries under libs/ and the folders of each program keep their layers.

    check-layers.py <build>/library-layers.txt libs/Layers.txt <source folder>

libs/Layers.txt lists every library target from the bottom layer up. A library may link only
libraries listed before it (so no cycle either), may include headers only of libraries it links
(directly or through them), and never another library's private headers: those in a detail/
folder or named ...Private.h.

Each program, plug-in and tool, the drivers (one folder per driver) and libs/decode list their
top-level folders the same way in their own Layers.txt. Names on one line are one layer of peers
that do not include each other; `*` stands for every folder not named otherwise. A file includes
only files of its own folder or of folders listed before it, and no files include each other in a
circle. Tests, bench and fuzz folders, and a library's widgets library, are not checked. One without a Layers.txt is reported as
not yet layered, with its circles of folders, but does not fail the check.
Prints each breach and exits 1 when there is one.
"""
import glob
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


# What keeps folder layers; the folders below each are its layers.
UNITS = ('apps/*', 'plugins/*', 'tools/*', 'drivers', 'libs/decode')
UNCHECKED = {'tests', 'bench', 'fuzz'}


def read_layers(path):
    """The layers from the bottom up, each a list of names."""
    layers = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            names = line.split('#', 1)[0].split()
            if names:
                layers.append(names)
    return layers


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


def resolve(source_root, including_file, include, bases=('libs', '')):
    for base in (os.path.dirname(including_file),) + tuple(bases):
        candidate = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(os.path.join(source_root, candidate)):
            return candidate
    return None


def read_includes(source_root, source):
    try:
        with open(os.path.join(source_root, source), encoding='utf-8', errors='replace') as f:
            return INCLUDE.findall(f.read())
    except OSError:
        return []


def circles(graph):
    """The strongly connected groups of more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in graph.get(node, ()):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(max(sys.getrecursionlimit(), 4 * len(graph) + 100))
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def unit_files(source_root, unit):
    """The unit's checked sources, each with its top-level folder ('.' for the unit's own)."""
    files = {}
    top = os.path.join(source_root, unit)
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if d not in UNCHECKED)
        # A library's widgets/ is a library of its own, under the library rules.
        if unit.startswith('libs/') and os.path.samefile(dirpath, top) and 'widgets' in dirnames:
            dirnames.remove('widgets')
        for name in filenames:
            if name.endswith(('.h', '.cpp')):
                path = os.path.relpath(os.path.join(dirpath, name), source_root)
                parts = os.path.relpath(path, unit).split(os.sep)
                files[path] = parts[0] if len(parts) > 1 else '.'
    return files


def include_graph(source_root, unit):
    """The unit's checked files with their folders, and which of them each file includes."""
    files = unit_files(source_root, unit)
    # Bare and folder-relative includes find files through the unit's and its folders' paths.
    bases = [unit] + [os.path.join(unit, f) for f in sorted(set(files.values()))] + \
        [os.path.dirname(unit), 'libs', '']
    graph = {}
    for source in files:
        targets = (resolve(source_root, source, include, bases)
                   for include in read_includes(source_root, source))
        graph[source] = {t for t in targets if t in files and t != source}
    return files, graph


def folder_circles(files, graph):
    folder_graph = {}
    for source, targets in graph.items():
        folder_graph.setdefault(files[source], set()).update(
            files[t] for t in targets if files[t] != files[source])
    return [' <-> '.join(group) for group in circles(folder_graph)]


def check_unit(unit, layers, files, graph):
    folders = set(files.values())
    listed = [name for layer in layers for name in layer if name != '*']
    rank = {}
    for i, layer in enumerate(layers):
        for name in layer:
            if name == '*':
                rank.update((f, i) for f in folders if f not in listed)
            else:
                rank[name] = i
    breaches = [f'{unit}/{name} is not listed in {unit}/Layers.txt'
                for name in sorted(folders - set(rank))]
    breaches += [f'{unit}/{name} is listed in {unit}/Layers.txt but has no sources'
                 for name in listed if name not in folders]
    for source in sorted(graph):
        for target in sorted(graph[source]):
            mine, theirs = files[source], files[target]
            if mine != theirs and mine in rank and theirs in rank and rank[theirs] >= rank[mine]:
                breaches.append(f'{source} includes {target}, which is not below {mine}')
    for group in circles(graph):
        breaches.append('files include each other in a circle: ' + ', '.join(group))
    return breaches


def check_folders(source_root):
    """The breaches of every unit with a list, and the circles of folders of those without."""
    breaches, unlayered = [], {}
    units = sorted(os.path.relpath(path, source_root)
                   for pattern in UNITS for path in glob.glob(os.path.join(source_root, pattern))
                   if os.path.isfile(os.path.join(path, 'CMakeLists.txt')))
    for unit in units:
        files, graph = include_graph(source_root, unit)
        list_path = os.path.join(source_root, unit, 'Layers.txt')
        if os.path.isfile(list_path):
            breaches += check_unit(unit, read_layers(list_path), files, graph)
        else:
            unlayered[unit] = folder_circles(files, graph)
    return len(units), breaches, unlayered


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    libraries = read_manifest(argv[1])
    order = [name for layer in read_layers(argv[2]) for name in layer]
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
            for include in read_includes(source_root, source):
                target = resolve(source_root, source, include)
                other = owner.get(target)
                if other is None or other == name:
                    continue
                if is_private(target):
                    breaches.append(f'{source} includes {target}, private to {other}')
                elif other not in below:
                    breaches.append(f'{source} includes {target} of {other}, '
                                    f'which {name} does not link')

    units, folder_breaches, unlayered = check_folders(source_root)
    breaches += folder_breaches
    for unit, folder_circles in sorted(unlayered.items()):
        print(f'{unit} is not yet layered (no Layers.txt)' +
              ''.join(f'\n    folders in a circle: {c}' for c in folder_circles))
    for breach in breaches:
        print(breach)
    if breaches:
        print(f'{len(breaches)} layering breaches')
        return 1
    print(f'{len(libraries)} libraries keep their layers; '
          f'{units - len(unlayered)} of {units} programs, plug-ins, tools and drivers keep their '
          'folder layers')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
