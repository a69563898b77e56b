#!/usr/bin/env bash
# Serves the built site (scripts/build-web.sh's build-web/site, or TARVEX_WEB_SITE) over HTTPS on
# the local network, for trying the page on a phone: a phone reaches no 127.0.0.1 of another
# machine, and over plain HTTP from the network the page is no secure context (no offline use, no
# install, no wake lock, one thread). The certificate is made here with openssl: a small
# certificate authority of this machine's own, valid for 30 days, and the server's certificate
# for its address on the network, signed by it, both kept in build-web/https/ (TARVEX_HTTPS_DIR)
# and made anew when the address changes. The phone accepts the warning once, or trusts the
# authority for good (offline use and install need that): it is served at /tarvex-local-ca.crt.
#
#   scripts/serve-https.sh [PORT]     (8443 by default; Ctrl-C stops it)
#
# TARVEX_HOST_ADDRESS sets the address when the first one of `hostname -I` is not the network's.
# Not for a public server: any static host with a real certificate serves the web zip as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/need.sh
need openssl python3

site=${TARVEX_WEB_SITE:-${TARVEX_WEB_BUILD_DIR:-build-web}/site}
port=${1:-8443}
[ -f "$site/index.html" ] || { echo "serve-https: no site in $site: run scripts/build-web.sh first" >&2; exit 1; }
address=${TARVEX_HOST_ADDRESS:-$(hostname -I 2>/dev/null | awk '{ print $1 }')}
[ -n "$address" ] || { echo "serve-https: no network address found: set TARVEX_HOST_ADDRESS" >&2; exit 1; }
keys=${TARVEX_HTTPS_DIR:-${TARVEX_WEB_BUILD_DIR:-build-web}/https}
mkdir -p "$keys"

# The authority once; the server's certificate whenever it is missing, old or for another address.
if [ ! -f "$keys/ca.pem" ] || ! openssl x509 -in "$keys/ca.pem" -noout -checkend 86400 >/dev/null; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Tarvex local test authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" \
    -keyout "$keys/ca-key.pem" -out "$keys/ca.pem" 2>/dev/null
  rm -f "$keys/server.pem"
fi
if [ ! -f "$keys/server.pem" ] || ! openssl x509 -in "$keys/server.pem" -noout -checkip "$address" | grep -q "does match" ||
   ! openssl x509 -in "$keys/server.pem" -noout -checkend 86400 >/dev/null; then
  openssl req -newkey rsa:2048 -nodes -subj "/CN=$address" -keyout "$keys/server-key.pem" -out "$keys/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:%s,IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n' \
    "$address" >"$keys/server.ext"
  openssl x509 -req -in "$keys/server.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca-key.pem" -CAcreateserial -days 29 \
    -extfile "$keys/server.ext" -out "$keys/server.pem" 2>/dev/null
fi

echo "serve-https: on the phone, on the same network, open https://$address:$port/"
echo "serve-https: accept the certificate warning, or install https://$address:$port/tarvex-local-ca.crt as a"
echo "serve-https: trusted certificate first (offline use and install need it); Ctrl-C stops the server"
exec python3 - "$site" "$port" "$keys" <<'PY'
import functools
import http.server
import ssl
import sys

site, port, keys = sys.argv[1], int(sys.argv[2]), sys.argv[3]

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def do_GET(self):
        if self.path == '/tarvex-local-ca.crt':
            with open(keys + '/ca.pem', 'rb') as authority:
                body = authority.read()
            self.send_response(200)
            self.send_header('Content-Type', 'application/x-x509-ca-cert')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def end_headers(self):
        # Cross-origin isolated from the first load, as the service worker makes it later: the
        # walk on threads.
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()

server = http.server.ThreadingHTTPServer(('0.0.0.0', port), functools.partial(Handler, directory=site))
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(keys + '/server.pem', keys + '/server-key.pem')
server.socket = context.wrap_socket(server.socket, server_side=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
