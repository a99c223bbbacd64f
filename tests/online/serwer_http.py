#!/usr/bin/env python3
"""The update server of the tests: serves the files of a folder on 127.0.0.1 (a free port,
printed as the first line; over TLS when a certificate and its key follow the folder), with Last-Modified from each file's modification time and 404 for
what is missing. Two prefixes change the reply:
  /krotki/NAME  announces 1000 bytes more than it sends, then closes the connection;
  /wolny/NAME   sends the file in small pieces with pauses (for aborting a running download);
  /cichy/...    accepts the connection and never answers;
  /kapie/NAME   sends the headers, then one byte of the file every 2 s;
  /duzy/NAME    announces 5 GB, then sends the file and more bytes while the client reads.
"""
import http.server
import os
import ssl
import sys
import time


class Obsluga(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _plik(self, sciezka):
        return os.path.join(self.directory, sciezka.lstrip("/"))

    def _naglowki(self, dlugosc):
        """The file named after the prefix, with the headers of a reply that announces
        dlugosc(its size) bytes and closes the connection; None (after a 404) when it is missing."""
        plik = self._plik(self.path.split("/", 2)[2])
        if not os.path.isfile(plik):
            self.send_error(404)
            return None
        with open(plik, "rb") as f:
            dane = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(dlugosc(len(dane))))
        self.send_header("Connection", "close")
        self.end_headers()
        return dane

    def _cichy(self):
        time.sleep(120)
        self.close_connection = True

    def do_HEAD(self):
        if self.path.startswith("/cichy/"):
            return self._cichy()
        super().do_HEAD()

    def do_GET(self):
        if self.path.startswith("/cichy/"):
            return self._cichy()
        if self.path.startswith("/kapie/") or self.path.startswith("/duzy/"):
            kapie = self.path.startswith("/kapie/")
            dane = self._naglowki(lambda n: n if kapie else 5 * 1000 ** 3)
            if dane is None:
                return
            try:
                if kapie:
                    for i in range(len(dane)):
                        self.wfile.write(dane[i:i + 1])
                        self.wfile.flush()
                        time.sleep(2)
                else:
                    self.wfile.write(dane)
                    for _ in range(2000):  # at most 128 MB, while the client reads
                        self.wfile.write(b"x" * 65536)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return
        if self.path.startswith("/krotki/") or self.path.startswith("/wolny/"):
            krotki = self.path.startswith("/krotki/")
            dane = self._naglowki(lambda n: n + (1000 if krotki else 0))
            if dane is None:
                return
            try:
                if krotki:
                    self.wfile.write(dane)
                else:
                    for i in range(0, len(dane), 4096):
                        self.wfile.write(dane[i:i + 4096])
                        self.wfile.flush()
                        time.sleep(0.02)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return
        super().do_GET()


def main():
    folder = sys.argv[1]
    serwer = http.server.ThreadingHTTPServer(("127.0.0.1", 0), lambda *a, **k: Obsluga(*a, directory=folder, **k))
    serwer.daemon_threads = True
    if len(sys.argv) > 3:
        kontekst = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        kontekst.load_cert_chain(sys.argv[2], sys.argv[3])
        serwer.socket = kontekst.wrap_socket(serwer.socket, server_side=True)
    print(serwer.server_address[1], flush=True)
    serwer.serve_forever()


if __name__ == "__main__":
    main()
