#!/usr/bin/env bash
# Builds the browser version into build-web/ and serves it on this machine,
# at http://127.0.0.1:PORT/ (8080 unless --port says otherwise), until
# Ctrl-C. The first build also builds the libraries (a few minutes).
set -euo pipefail
cd "$(dirname "$0")"
usage() { echo "usage: ./web.sh [--port N]"; }
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [ $# -ge 2 ] || { usage >&2; exit 2; }
      port=$2
      shift 2
      ;;
    --port=*) port=${1#--port=}; shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "web.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port needs a number from 1 to 65535, not '$port'" >&2
  exit 2
fi
bash scripts/web/build.sh
exec python3 scripts/web/serve.py build-web/site "$port"
