#!/usr/bin/env bash
# The layering check itself: on a small tree it must refuse the backend (engine/sdl) included
# from a layer (storage, game, engine/core) and from a test, and accept it from app and bench;
# and refuse a screen or module making display objects with the runtime's factory, which the
# utility library and the tests may use.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{storage,screens/game/tests,screens/menu,engine/core,engine/sdl,app,bench,modules/tamberlo,modules/rategame}
echo '#include "engine/sdl/platform_factory.h"' > "$tree/app/main.cpp"
echo '#include "engine/sdl/platform_factory.h"' > "$tree/bench/bench.cpp"
echo '#include <SDL.h>' > "$tree/engine/sdl/window.cpp"
echo 'auto g = runtime_.newGroup(parent);' > "$tree/modules/tamberlo/display.cpp"
echo 'auto layer = engine.rt.newGroup();' > "$tree/screens/game/tests/controls_tests.cpp"
echo 'auto b = app_.tamberlo->display().newRect(&view, 0, 0, 10, 10);' > "$tree/screens/menu/panel.cpp"
"$check" "$tree" > "$tree/ok.txt" || { echo "a clean tree was refused:"; cat "$tree/ok.txt"; exit 1; }
for file in storage/store.cpp screens/game/tests/scene_tests.cpp engine/core/runtime.h; do
  echo '#include "engine/sdl/sdl_session.h"' > "$tree/$file"
  if "$check" "$tree" > "$tree/out.txt"; then echo "not refused: $file"; exit 1; fi
  grep -q "engine/sdl included outside" "$tree/out.txt" || { echo "no reason for $file:"; cat "$tree/out.txt"; exit 1; }
  rm "$tree/$file"
done
for call in 'rt_.newGroup(&view);' 'app_.rt.newImageRect(g, "a.png", 1, 2);' 'app.rt.newLine(g, 0, 0, 1, 1);' \
            'display.runtime().newText(g, "x", 0, 0, {});'; do
  for file in screens/menu/menu_view.cpp modules/rategame/window.h; do
    echo "auto o = $call" > "$tree/$file"
    if "$check" "$tree" > "$tree/out.txt"; then echo "not refused: $call in $file"; exit 1; fi
    grep -q "runtime's display factory" "$tree/out.txt" || { echo "no reason for $call in $file:"; cat "$tree/out.txt"; exit 1; }
    rm "$tree/$file"
  done
done
echo "layering selftest: ok"
