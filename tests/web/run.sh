#!/bin/sh
# Runs one of the browser tests with node: node_modules/ of this folder must
# hold puppeteer-core as package-lock.json pins it (npm ci --prefix tests/web).
here=$(dirname "$0")
[ -d "$here/node_modules/puppeteer-core" ] || {
  echo "FAIL: puppeteer-core is not installed: run  npm ci --prefix $here"; exit 1; }
exec node "$here/$1"
