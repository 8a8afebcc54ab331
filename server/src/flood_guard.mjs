// At most `limit` messages in any `windowMs` from one client: more is a flood, refused.
export class FloodGuard {
  constructor(limit = 20, windowMs = 1000) {
    this.limit = limit;
    this.windowMs = windowMs;
    this.times = [];
  }

  // Answers whether a message at `now` (ms) is within the limit; a refused one counts too,
  // so a client that keeps flooding stays refused.
  allow(now) {
    while (this.times.length && now - this.times[0] >= this.windowMs) this.times.shift();
    this.times.push(now);
    if (this.times.length > this.limit * 2) this.times.shift();
    return this.times.length <= this.limit;
  }
}
