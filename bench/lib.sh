# Shared by the bench scripts (sourced, from the top of the checkout).

# bench_build BUILD_DIR TARGET...: configures BUILD_DIR when it has never
# been configured (a clean clone) and builds the targets a bench runs.
bench_build() {
  local build=$1; shift
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  local output
  output=$(cmake --build "$build" -j"$(nproc)" --target "$@" 2>&1) || { echo "$output" >&2; return 1; }
}

# bench_metafiles BUILD_DIR: the folder of the shared sample metafiles,
# found as the build finds it: GEMKIT_SAMPLES_DIR, else the shared folder
# the build was configured with, else ../shared beside the checkout,
# GEMKIT_SHARED, /work/shared.
bench_metafiles() {
  local build=$1 shared="" candidate
  if [ -n "${GEMKIT_SAMPLES_DIR:-}" ]; then
    echo "$GEMKIT_SAMPLES_DIR/metafiles"
    return
  fi
  if [ -f "$build/CMakeCache.txt" ]; then
    shared=$(sed -n 's/^GEMKIT_SHARED_DIR:PATH=//p' "$build/CMakeCache.txt")
  fi
  for candidate in "$shared" "$PWD/../shared" "${GEMKIT_SHARED:-}" /work/shared; do
    if [ -n "$candidate" ] && [ -d "$candidate/samples/metafiles" ]; then
      (cd "$candidate/samples/metafiles" && pwd)
      return
    fi
  done
  echo "no shared sample metafiles (set GEMKIT_SAMPLES_DIR)" >&2
  return 1
}

# bench_samples BUILD_DIR: every shared sample metafile, one a line, told
# by its content (the metafile mark, FF FF), whatever its name: SIZES.GEM
# among them is no metafile.
bench_samples() {
  local dir f
  dir=$(bench_metafiles "$1") || return 1
  for f in "$dir"/*; do
    [ -f "$f" ] && [ "$(head -c 2 "$f" | od -An -tx1 | tr -d ' \n')" = "ffff" ] && echo "$f"
  done
  return 0
}

# bench_check BUILD_DIR FILE HEADER_WORDS CALL: shows the first records of
# FILE as mflist lists them and fails unless its header is HEADER_WORDS
# words long and CALL is the first call listed (the first record behind the
# header is never listed), so that no figure is built on a wrong input.
bench_check() {
  local build=$1 file=$2 words=$3 call=$4 listing first
  # mflist stops on the closed pipe once head has its lines.
  listing=$("$build/cli/mflist" "$file" | head -400 | tr -d "\r" || true)
  first=$(grep -v -e '^#define' -e '^\.$' -e '^pxyarray' -e '^intin' <<<"$listing" | head -1)
  echo "input $(basename "$file"): $(grep '^#define HEADER_SIZE' <<<"$listing"), first record listed: $first"
  if ! grep -qx "#define HEADER_SIZE $words" <<<"$listing" || [[ "$first" != "$call "* ]]; then
    echo "$(basename "$file") is not the input this bench claims" \
         "(want HEADER_SIZE $words and $call first)" >&2
    return 1
  fi
}
