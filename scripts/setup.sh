#!/usr/bin/env bash
# Installs, with apt-get, the packages of the build that this machine lacks.
# Sourced by ./test and ./run.
suite_setup() {
  local wanted=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libncurses-dev tmux strace)
  local missing=() pkg
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# The two configurations, as CI builds them. Every option is given, so that a
# folder configured otherwise before (by hand, or by an older ./run) is set
# back: ./run and ./test build build/gcc the same way.
suite_gcc_options=(-DSUITE_WERROR=ON -DSUITE_SANITIZE=OFF -DSUITE_FUZZ=OFF)
suite_asan_options=(-DSUITE_WERROR=ON -DSUITE_SANITIZE=ON -DSUITE_FUZZ=ON
                    "-DSUITE_FUZZ_SECONDS=${SUITE_FUZZ_SECONDS:-30}")

# Configures and builds one configuration: suite_build <dir> <c++ compiler> [cmake options...]
suite_build() {
  local dir=$1 cxx=$2
  shift 2
  mkdir -p "$dir"
  # Configuring again is quick and makes the options hold.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" "$@" \
    >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
  # The build's own lines go to a log; it is shown when the build fails.
  cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1 || { cat "$dir/build.log"; return 1; }
}
