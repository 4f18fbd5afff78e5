#!/usr/bin/env bash
# Serves the packaged browser game with valdrune-server, its API beside it, on every
# address of this machine, and prints the addresses a phone on the same network opens.
#
#   web-serve.sh SITE SERVER_BINARY [more valdrune-server flags]
#
# WEB_PORT (default 8080) is the port. TLS=1 serves HTTPS with a certificate for this
# machine's addresses, signed by a small certificate authority of its own made once in
# $WEB_TLS_DIR (default build-web/tls): install its valdrune-lan-ca.pem on the phone
# once, and the phone trusts the page, so it keeps the game for offline play and can
# add it to its home screen (browsers allow both only over trusted HTTPS, or on
# localhost). TLS_CERT=fullchain.pem TLS_KEY=privkey.pem serves with a real certificate.
set -euo pipefail
site=$1
server=$2
shift 2
port=${WEB_PORT:-8080}
tls_dir=${WEB_TLS_DIR:-build-web/tls}

# This machine's IPv4 addresses on its networks (no loopback).
addresses=$( (hostname -I 2>/dev/null || true) | tr ' ' '\n' | grep -E '^[0-9]+(\.[0-9]+){3}$' | grep -v '^127\.' || true)

args=(--web "$site" --listen "0.0.0.0:$port")
scheme=http
if [ -n "${TLS_CERT:-}" ] || [ -n "${TLS_KEY:-}" ]; then
  [ -n "${TLS_CERT:-}" ] && [ -n "${TLS_KEY:-}" ] || { echo "web-serve: TLS_CERT and TLS_KEY go together" >&2; exit 2; }
  args+=(--tls-cert "$TLS_CERT" --tls-key "$TLS_KEY")
  scheme=https
elif [ "${TLS:-}" = 1 ]; then
  mkdir -p "$tls_dir"
  chmod 700 "$tls_dir"
  ca_key=$tls_dir/valdrune-lan-ca.key ca=$tls_dir/valdrune-lan-ca.pem
  key=$tls_dir/server.key cert=$tls_dir/server.pem
  if [ ! -f "$ca" ] || [ ! -f "$ca_key" ]; then
    openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=Valdrune LAN CA ($(hostname))" \
      -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
      -keyout "$ca_key" -out "$ca" 2>/dev/null
    chmod 600 "$ca_key"
  fi
  names="DNS:localhost,DNS:$(hostname),IP:127.0.0.1"
  for a in $addresses; do names="$names,IP:$a"; done
  # A new server certificate whenever the machine's addresses change.
  if [ ! -f "$cert" ] || [ "$(cat "$tls_dir/names" 2>/dev/null)" != "$names" ]; then
    openssl req -newkey rsa:2048 -nodes -subj "/CN=$(hostname)" -keyout "$key" -out "$tls_dir/server.csr" 2>/dev/null
    chmod 600 "$key"
    printf 'subjectAltName=%s\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n' "$names" >"$tls_dir/server.ext"
    openssl x509 -req -in "$tls_dir/server.csr" -CA "$ca" -CAkey "$ca_key" -CAcreateserial -days 397 \
      -extfile "$tls_dir/server.ext" -out "$cert" 2>/dev/null
    echo "$names" >"$tls_dir/names"
  fi
  args+=(--tls-cert "$cert" --tls-key "$key")
  scheme=https
fi

echo "web-serve: the game and its back-end on port $port. Open on this machine:"
echo "    $scheme://localhost:$port/"
if [ -n "$addresses" ]; then
  echo "web-serve: or on a phone on the same network:"
  for a in $addresses; do echo "    $scheme://$a:$port/"; done
fi
if [ "$scheme" = http ] && [ -n "$addresses" ]; then
  echo "web-serve: over plain HTTP a phone plays, but keeps no offline copy and cannot add the game to its"
  echo "           home screen: make web-serve TLS=1 serves HTTPS (see the README)."
elif [ "${TLS:-}" = 1 ]; then
  echo "web-serve: the phone trusts this HTTPS once it has installed $ca as a certificate authority"
  echo "           (Android: Settings > Security > Encryption & credentials > Install a certificate > CA certificate)."
fi
exec "$server" "${args[@]}" "$@"
