#!/usr/bin/env bash
# The layering check itself: on a small tree it must refuse the backend (engine/sdl) included
# from a layer (storage, game, engine/core) and from a test, and accept it from app and bench.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{storage,screens/game/tests,engine/core,engine/sdl,app,bench}
echo '#include "engine/sdl/platform_factory.h"' > "$tree/app/main.cpp"
echo '#include "engine/sdl/platform_factory.h"' > "$tree/bench/bench.cpp"
echo '#include <SDL.h>' > "$tree/engine/sdl/window.cpp"
"$check" "$tree" > "$tree/ok.txt" || { echo "a clean tree was refused:"; cat "$tree/ok.txt"; exit 1; }
for file in storage/store.cpp screens/game/tests/scene_tests.cpp engine/core/runtime.h; do
  echo '#include "engine/sdl/sdl_session.h"' > "$tree/$file"
  if "$check" "$tree" > "$tree/out.txt"; then echo "not refused: $file"; exit 1; fi
  grep -q "engine/sdl included outside" "$tree/out.txt" || { echo "no reason for $file:"; cat "$tree/out.txt"; exit 1; }
  rm "$tree/$file"
done
echo "layering selftest: ok"
