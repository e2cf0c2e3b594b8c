#!/usr/bin/env python3
"""Checks the layering of the project's libraries in a configured build folder.

Usage: scripts/check-library-graph.py [BUILD_DIR]   (default: build)

Configures the build folder once more with "cmake --graphviz" and the CMake file API, then
fails (exit status 1) when
  - the links between the project's libraries form a cycle,
  - a library links a library of a higher layer (scripts/library-layers.txt),
  - a library has no layer,
  - a library builds a file from outside the folder whose CMakeLists.txt declares it, or
  - a source file of a library includes a header of a project library that the library
    neither is nor links, directly or through the libraries it links.
Executables (the program, tests and benchmarks) are not checked: they sit on top.
"""

import fnmatch
import glob
import json
import os
import re
import subprocess
import sys

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
LAYERS_FILE = os.path.join(SOURCE_DIR, 'scripts', 'library-layers.txt')
LIBRARY_TYPES = {'STATIC_LIBRARY', 'SHARED_LIBRARY', 'MODULE_LIBRARY', 'OBJECT_LIBRARY', 'INTERFACE_LIBRARY'}
GRAPHVIZ_OPTIONS = """# Written by scripts/check-library-graph.py: the project's libraries and their links only.
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_EXECUTABLES FALSE)
set(GRAPHVIZ_CUSTOM_TARGETS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
"""
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(path):
    """Returns (layer names lowest first, {library: layer}, [(pattern, layer)])."""
    order, exact, patterns = [], {}, []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            if len(words) != 2:
                sys.exit(f'{path}:{number}: expected "layer NAME" or "LIBRARY LAYER"')
            if words[0] == 'layer':
                order.append(words[1])
                continue
            if words[1] not in order:
                sys.exit(f'{path}:{number}: unknown layer "{words[1]}"')
            if any(c in words[0] for c in '*?['):
                patterns.append((words[0], words[1]))
            else:
                exact[words[0]] = words[1]
    return order, exact, patterns


def layer_of(library, exact, patterns):
    if library in exact:
        return exact[library]
    for pattern, layer in patterns:
        if fnmatch.fnmatchcase(library, pattern):
            return layer
    return None


def configure(build_dir, dot_file):
    """Runs cmake on the build folder, writing the graph and the file API code model."""
    query = os.path.join(build_dir, '.cmake', 'api', 'v1', 'query')
    os.makedirs(query, exist_ok=True)
    open(os.path.join(query, 'codemodel-v2'), 'a').close()
    with open(os.path.join(build_dir, 'CMakeGraphVizOptions.cmake'), 'w', encoding='utf-8') as f:
        f.write(GRAPHVIZ_OPTIONS)
    os.makedirs(os.path.dirname(dot_file), exist_ok=True)
    result = subprocess.run(['cmake', f'--graphviz={dot_file}', build_dir],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        sys.stdout.write(result.stdout)
        sys.exit('check-library-graph: cmake failed')


def read_graph(dot_file):
    """Returns {library: set of libraries it links} from CMake's graphviz file."""
    with open(dot_file, encoding='utf-8') as f:
        text = f.read()
    text = re.sub(r'subgraph clusterLegend \{.*?\n\}', '', text, flags=re.S)
    names = dict(re.findall(r'"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', text))
    graph = {name: set() for name in names.values() if '::' not in name}
    for source, target in re.findall(r'"(node\d+)"\s*->\s*"(node\d+)"', text):
        a, b = names.get(source), names.get(target)
        if a in graph and b in graph:
            graph[a].add(b)
    return graph


def cycles(graph):
    """The strongly connected components with more than one library, or with a self-link."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph[node]):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == node:
                    break
            if len(component) > 1 or node in graph[node]:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def closure(graph, library):
    seen, todo = set(), [library]
    while todo:
        for other in graph.get(todo.pop(), ()):
            if other not in seen:
                seen.add(other)
                todo.append(other)
    return seen


def read_sources(build_dir):
    """Returns {library: [source files]}, {header path as included: {libraries}} and
    {library: the folder whose CMakeLists.txt declares it}."""
    replies = glob.glob(os.path.join(build_dir, '.cmake', 'api', 'v1', 'reply', 'index-*.json'))
    if not replies:
        sys.exit('check-library-graph: cmake wrote no file API reply')
    reply_dir = os.path.dirname(max(replies))
    index = json.load(open(max(replies), encoding='utf-8'))
    codemodel = next(entry for key, entry in index['reply'].items() if key.startswith('codemodel-v2'))
    model = json.load(open(os.path.join(reply_dir, codemodel['jsonFile']), encoding='utf-8'))
    build_dir = os.path.realpath(build_dir)
    sources, owners, folders = {}, {}, {}
    for target in model['configurations'][0]['targets']:
        detail = json.load(open(os.path.join(reply_dir, target['jsonFile']), encoding='utf-8'))
        if detail['type'] not in LIBRARY_TYPES:
            continue
        name = detail['name']
        folders[name] = os.path.realpath(os.path.join(SOURCE_DIR, detail['paths']['source']))
        for source in detail.get('sources', []):
            path = os.path.realpath(os.path.join(SOURCE_DIR, source['path']))
            # Headers are included by their path from the source or the build folder.
            if path.startswith(build_dir + os.sep):
                key = os.path.relpath(path, build_dir)
            elif path.startswith(SOURCE_DIR + os.sep):
                key = os.path.relpath(path, SOURCE_DIR)
                sources.setdefault(name, []).append(path)
            else:
                continue
            owners.setdefault(key, set()).add(name)
    return sources, owners, folders


def included_owners(path, owners):
    """Yields (included header, its libraries) for every project header that path includes."""
    folder = os.path.relpath(os.path.dirname(path), SOURCE_DIR)
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            for key in (os.path.normpath(header), os.path.normpath(os.path.join(folder, header))):
                if key in owners:
                    yield key, owners[key]
                    break


def main():
    build_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE_DIR, 'build')
    if not os.path.isfile(os.path.join(build_dir, 'CMakeCache.txt')):
        sys.exit(f'check-library-graph: {build_dir} is not configured; run scripts/build.sh first')
    dot_file = os.path.join(build_dir, 'graphviz', 'libraries.dot')
    configure(build_dir, dot_file)
    graph = read_graph(dot_file)
    order, exact, patterns = read_layers(LAYERS_FILE)
    rank = {layer: number for number, layer in enumerate(order)}
    problems = []

    for component in cycles(graph):
        links = [f'{a} -> {b}' for a in component for b in sorted(graph[a]) if b in component]
        problems.append('cycle between ' + ', '.join(component) + ': ' + '; '.join(links))

    layers = {}
    for library in sorted(graph):
        layers[library] = layer_of(library, exact, patterns)
        if layers[library] is None:
            problems.append(f'{library} has no layer: add it to scripts/library-layers.txt')
    for library in sorted(graph):
        for other in sorted(graph[library]):
            if layers[library] and layers[other] and rank[layers[other]] > rank[layers[library]]:
                problems.append(f'{library} ({layers[library]}) links {other} of the higher layer {layers[other]}')

    sources, owners, folders = read_sources(build_dir)
    for library in sorted(sources):
        reachable = closure(graph, library) | {library}
        for path in sorted(sources[library]):
            if not path.startswith(folders[library] + os.sep):
                problems.append(f'{library} of {os.path.relpath(folders[library], SOURCE_DIR)}/ builds '
                                f'{os.path.relpath(path, SOURCE_DIR)}: each folder builds its own files')
            for header, header_owners in included_owners(path, owners):
                if not header_owners & reachable:
                    problems.append(f'{os.path.relpath(path, SOURCE_DIR)} ({library}) includes {header} '
                                    f'of {", ".join(sorted(header_owners))}, which {library} does not link')

    if problems:
        print('check-library-graph: the library layers are broken:')
        for problem in problems:
            print('  ' + problem)
        return 1
    print(f'check-library-graph: {len(graph)} libraries in {len(order)} layers, no cycle, no link or include upward')
    return 0


if __name__ == '__main__':
    sys.exit(main())
