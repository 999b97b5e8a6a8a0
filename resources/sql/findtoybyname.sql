-- The toys, written off or not, whose name in lower case (fold) is like :pattern (its % and _
-- escaped by a backslash where they are meant literally), acquired on the day :acquired (an ISO
-- date; '' for any day), in toy-number order, at most :maxRows of them. A date stored with a time
-- of day still falls on its day. The matches are sorted after they are found.
select ToyNum, UserToyNum, Name, Branch, WrittenOff, DateWrittenOff
from Toys
where fold(coalesce(Name, '')) like :pattern escape '\'
  and (:acquired = '' or (DateAcquired >= :acquired and DateAcquired < :acquired || '~'))
order by +ToyNum
limit :maxRows
