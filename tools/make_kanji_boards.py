#!/usr/bin/env python3
# Writes board_kanji.cpp from the kanjidic readings (run by hand; the build uses the result).
# Usage: python3 make_kanji_boards.py tools/board_kanji.cpp
import re, sys, collections
RED = {4:[0,11,48,55,89,113],5:[64,200],6:[17,98],7:[9,78],8:[171,194],9:[85,158],
       10:[19,88,96,141],11:[14,19,32,39,46,119,170],12:[17,44,114,133,143,150,163,176,185],
       13:[3,34,48,93,98,122,137]}
INIT = list("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろ")
reds = [ (b-4)*204+c for b in range(4,14) for c in RED[b]]
assert len(reds)==len(INIT)==43
sizes = [reds[i+1]-reds[i] for i in range(42)] + [2040-reds[42]]
def hira(s):
    return ''.join(chr(ord(c)-0x60) if 'ァ'<=c<='ヶ' else c for c in s)
BASE = {}
for a,b in zip("がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゔ","かきくけこさしすせそたちつてとはひふへほはひふへほう"):
    BASE[a]=b
def initial(r):
    c=r[0]; return BASE.get(c,c)
lines = open('/usr/share/edict/kanjidic',encoding='euc_jp').read().splitlines()[1:]
K = []
for ln in lines:
    f = ln.split(' ')
    k = f[0]
    g = None; freq = 9999
    readings=[]; section=0
    for t in f[2:]:
        if t.startswith('{'): break
        if t=='T1': section=1; continue
        if t=='T2': section=2; continue
        m = re.match(r'^G(\d+)$',t)
        if m: g=int(m.group(1)); continue
        m = re.match(r'^F(\d+)$',t)
        if m: freq=int(m.group(1)); continue
        if re.match(r'^[A-Za-z]',t): continue
        if section==2: continue
        r = hira(t.replace('-','').split('.')[0])
        if not r: continue
        kind = 2 if section==1 else (0 if 'ア'<=t.lstrip('-')[0]<='ヶ' else 1)
        readings.append((r,kind))
    if g is None:
        if int(f[1],16) >= 0x5000: continue
        g = 99
    K.append(dict(k=k,g=g,freq=freq,readings=readings))
print(len(K), file=sys.stderr)
def quality(x):
    q = x['freq'] if x['freq']<9999 else 3000
    if x['g']==10: q+=2000
    if x['g']==9: q+=300
    if x['g']==99: q+=6000
    return q
# candidates per group
cand = collections.defaultdict(list)
ext = {'わ':[]}
for x in K:
    seen=set()
    for idx,(r,kind) in enumerate(x['readings']):
        i=initial(r)
        if i in seen: continue
        seen.add(i)
        # first reading is the most natural placement
        pen = 0 if idx==0 else (400 if kind<2 else 900)
        cand[i].append((quality(x)+pen, r, x['k']))
for i in INIT+['わ']:
    cand[i].sort()
used=set()
result={}
need = dict(zip(INIT,sizes))
# the last stretch is shared by ろ and わ
wa = min(30, len(cand['わ']))
need['ろ'] -= wa; need['わ']=wa
order = sorted(need, key=lambda i: len(cand[i])-need[i])
for i in order:
    pick=[]
    for q,r,k in cand[i]:
        if len(pick)==need[i]: break
        if k in used: continue
        used.add(k); pick.append((r,q,k))
    pick.sort()
    result[i]=pick
    print(i, need[i], len(cand[i]), len(pick), file=sys.stderr)
seq=[]
for i in INIT+['わ']:
    seq.append((i,[k for r,q,k in result[i]], need[i]))
import json
json.dump(seq, open('/tmp/kj/seq.json','w'), ensure_ascii=False)

# Lay the groups out on the ten boards: each group starts at its red cell.
cells = ['\u3000']*2040
for gi,i in enumerate(INIT):
    start = reds[gi]
    ks = [k for r,q,k in result[i]]
    if i=='ろ':
        ks += [k for r,q,k in result['わ']]
    for n,k in enumerate(ks):
        cells[start+n]=k
out=[]
out.append('// Kanji for names, ten boards of 12 rows by 17 cells. Each initial sound starts a new run,\n'
           '// sorted by reading; a run that found too few kanji is padded with full-width spaces.\n'
           '// Made once by make_kanji_boards.py from the kanjidic readings.\n')
out.append('#include "tools/boards.h"\n\nnamespace kvassets {\n\n')
out.append('const char* const kKanjiBoards[kKanjiBoardCount] = {\n')
for b in range(10):
    out.append('    // board %d\n' % (b+4))
    for r in range(12):
        row=''.join(cells[b*204+r*17:(b*204+r*17+17)])
        out.append('    "%s"%s\n' % (row, ',' if r==11 else ''))
out.append('};\n\n}  // namespace kvassets\n')
open(sys.argv[1] if len(sys.argv)>1 else '/tmp/kj/board_kanji.cpp','w').write(''.join(out))
