-- wrk: one checkUser after another, as every later start sends it (player 1 exists: the
-- getNewID run comes first).
wrk.method = "POST"
wrk.headers["User-Agent"] = "Solitaire Network Agent/1.00"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Accept-Language"] = "en-US"
wrk.body = "action=checkUser&userid=1&app=free"
