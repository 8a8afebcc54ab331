// Codes of private rooms, read aloud and typed by people: seven characters from 32 that
// are hard to mix up (no 0/O, 1/I), from the cryptographic random source: 35 bits.
import { randomInt } from 'node:crypto';

export const kCodeAlphabet = '23456789ABCDEFGHJKLMNPQRSTUVWXYZ';
export const kCodeLength = 7;

export function newRoomCode() {
  let code = '';
  for (let i = 0; i < kCodeLength; i++) code += kCodeAlphabet[randomInt(kCodeAlphabet.length)];
  return code;
}

export function isRoomCode(text) {
  return typeof text === 'string' && text.length === kCodeLength &&
    [...text].every((c) => kCodeAlphabet.includes(c));
}
