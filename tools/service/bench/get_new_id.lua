-- wrk: one getNewID after another, as a first start sends it.
wrk.method = "POST"
wrk.headers["User-Agent"] = "Solitaire Network Agent/1.00"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Accept-Language"] = "en-US"
wrk.body = "action=getNewID&playerName=BenchPad #143302&deviceID=0123456789abcdef0123456789abcdef&app=free"
