#!/usr/bin/env python3
"""Opens N connections to 127.0.0.1:PORT at once, each sending one checkUser, and prints how many
were answered and how long the last and the median took: a burst of new clients.
   burst.py PORT N"""
import resource
import selectors
import socket
import sys
import time
resource.setrlimit(resource.RLIMIT_NOFILE, (8192, 8192))
port = int(sys.argv[1]); n = int(sys.argv[2])
body = b"action=checkUser&userid=1&app=free"
req = b"POST /solitaire/gateway.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n\r\n%s" % (len(body), body)
sel = selectors.DefaultSelector()
start = time.monotonic()
socks = []
for i in range(n):
    s = socket.socket(); s.setblocking(False)
    try: s.connect(("127.0.0.1", port))
    except BlockingIOError: pass
    sel.register(s, selectors.EVENT_WRITE, [start, b""]); socks.append(s)
done = []; latest = 0
while len(done) < n and time.monotonic() - start < 60:
    for key, ev in sel.select(1):
        s = key.fileobj
        if ev & selectors.EVENT_WRITE:
            s.send(req); sel.modify(s, selectors.EVENT_READ, key.data); continue
        d = s.recv(4096)
        if d: key.data[1] += d; continue
        sel.unregister(s); s.close(); done.append(time.monotonic() - start)
done.sort()
print("answered", len(done), "of", n, "max %.3f s" % (done[-1] if done else -1), "median %.3f s" % (done[len(done)//2] if done else -1))
